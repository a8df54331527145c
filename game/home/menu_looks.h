#pragma once
// Small looks of the menu's effects: nothing waits on them and none takes the pointer.
#include "engine/core/behaviour.h"

namespace game {

// Grows and shrinks its object for as long as it is shown, starting `delay` seconds in.
class PulseLook : public engine::Behaviour {
  public:
    float scale = 1.25f;
    float seconds = 0.45f;
    float delay = 0;
    void OnEnable() override;
    void OnDisable() override;
};

// Turns its object steadily for as long as it is shown.
class SpinLook : public engine::Behaviour {
  public:
    float degreesPerSecond = 30;
    void Update() override;
};

// Each time it is shown: bursts out from nothing, fades, then hides itself.
class BurstLook : public engine::Behaviour {
  public:
    static constexpr float kSeconds = 1.2f;
    void OnEnable() override;
};

// The intro's earth: turns while its skeleton plays "idle2".
class EarthSpin : public engine::Behaviour {
  public:
    engine::GameObject* globe = nullptr;
    void Update() override;
};

}  // namespace game
