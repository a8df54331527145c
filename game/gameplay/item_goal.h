#pragma once
#include "engine/core/behaviour.h"
#include "game/core/player_type.h"

namespace game {

// A goal a path must end on. Its kind is its tag (the kind's name); its first child is the
// standing spot where an accepted path ends.
class ItemGoal : public engine::Behaviour {
  public:
    PlayerType goalType = PlayerType::Girl;
    // Taken by an accepted path; no other path is accepted on it afterwards.
    bool goalChoose = false;
    engine::GameObject* effect = nullptr;

    // A monster reaching the goal loses the level and the goal is gone.
    void OnTriggerEnter2D(engine::BoxCollider2D* other) override;
};

}  // namespace game
