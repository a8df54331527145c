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
    // The barrier: a skeleton playing "on" once open, and the box that stops characters.
    engine::GameObject* barie = nullptr;
    engine::SpriteRenderer* control = nullptr;
    std::string sprOff;
    // The barrier's own picture once open, for front ends that draw it as a sprite; empty keeps
    // the picture it has.
    std::string barieOpen;

    void OnTriggerEnter2D(engine::BoxCollider2D* other) override;
    // Lets everything through without touching the switch or the animation.
    void SetOffCollider();

  private:
    void Open();
};

}  // namespace game
