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
    // Sparkles, kept outside the goal, played where it pops.
    engine::GameObject* effect = nullptr;

    static constexpr float kSwell = 1.2f;
    static constexpr float kSwellSeconds = 0.12f;
    static constexpr float kShrinkSeconds = 0.2f;

    // A monster reaching the goal loses the level and the goal is gone.
    void OnTriggerEnter2D(engine::BoxCollider2D* other) override;
    // Its character has arrived: the goal stops taking contacts, swells, sparkles and shrinks
    // away, then is hidden at its own size with its box as it was. Once; a goal already hidden
    // just stays hidden.
    void PopAway();

  private:
    bool popping_ = false;
};

}  // namespace game
