#pragma once
#include "game/gameplay/player_goal_sequence.h"

namespace game {

// A fire level's character: its goal is a fire, which it puts out from the goal's second spot.
class PlayerChap5 : public PlayerGoalSequence {
  public:
    static constexpr float kFireDelay = 0.2f;

    engine::Transform* posStand = nullptr;

    void ReceivedDistanceLine(int id) override;

  protected:
    bool ArrivedReady() const override { return true; }
    bool FinishReady() const override { return true; }
    engine::Vec3 SequenceSpot() const override;
    engine::Routine HandleAnim() override;
};

}  // namespace game
