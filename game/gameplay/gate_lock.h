#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "game/core/player_type.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A gate's switch: a body of the gate's kind stepping on it opens the barrier for good.
class GateLock : public engine::Behaviour {
  public:
    PlayerType playerType = PlayerType::Girl;
    // The barrier: the box that stops characters, and a skeleton, when it has one, playing "on"
    // once open.
    engine::GameObject* barie = nullptr;
    engine::SpriteRenderer* control = nullptr;
    std::string sprOff;
    // The barrier's own picture once open, for front ends that draw it as a sprite; empty keeps
    // the picture it has.
    std::string barieOpen;
    // The barrier's bars, hidden while it is closed; when it opens they show behind the open
    // picture's posts and sink to its foot, where the emblem comes to rest (emblemOpen, local),
    // then hide. Either may be null.
    engine::GameObject* bars = nullptr;
    engine::GameObject* emblem = nullptr;
    engine::Vec3 emblemOpen;

    static constexpr float kOpenSeconds = 0.45f;
    static constexpr float kBarsFlat = 0.1f;  // their height at the foot, as a scale

    void OnTriggerEnter2D(engine::BoxCollider2D* other) override;
    // Lets everything through without touching the switch or the animation.
    void SetOffCollider();

  private:
    void Open();
    // Once: the bars sink and the emblem moves to the foot.
    void SinkBars();
    bool sunk_ = false;
};

}  // namespace game
