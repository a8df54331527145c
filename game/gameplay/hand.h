#pragma once
#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace game {

// The pointing hand of the tutorials: it slides up to `posEnd` over and over, or swings to the
// local position `value` and back.
class Hand : public engine::Behaviour {
  public:
    static constexpr float kMoveYSeconds = 1.5f;

    float posStart = 0;
    float posEnd = 0;    // the y it slides to
    engine::Vec3 value;  // the local position it swings to
    bool isMoveY = true;
    float delay = 0;
    float timeMove = 0.5f;

    void Awake() override { Move(); }
    void Move();
};

}  // namespace game
