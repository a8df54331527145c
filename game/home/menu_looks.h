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

// Each time it is shown: grows from small to its size, overshooting a little.
class GrowLook : public engine::Behaviour {
  public:
    float seconds = 0.8f;
    void OnEnable() override;
};

// A page-turn sheet: drawn only while it is turned off its rest angle, since at rest it lies
// wholly beside the screen.
class SheetLook : public engine::Behaviour {
  public:
    float restAngle = 30;
    void Update() override;
};

// The intro's earth: turns while its skeleton plays "idle2". Zoomed in until it covers the
// screen, the globe gives way to a fill of its land: the screen is inside it then, and a picture
// many screens wide is never drawn.
class EarthSpin : public engine::Behaviour {
  public:
    static constexpr float kCoverScale = 6;  // the 620 px globe then spans the screen's height
    engine::GameObject* globe = nullptr;
    engine::GameObject* land = nullptr;
    void Update() override;
};

}  // namespace game
