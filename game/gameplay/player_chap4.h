#pragma once
#include "game/gameplay/player_goal_sequence.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// A toilet level's character: it runs to its toilet, throws its item in, flushes and goes in.
class PlayerChap4 : public PlayerGoalSequence {
  public:
    engine::Transform* posStand = nullptr;
    // The toilet of the goal its path ends on.
    engine::SkeletonAnimation* toiletAnim = nullptr;
    int countS = 0;

    void ReceivedDistanceLine(int id) override;
    // The path ends on the toilet itself; the body steps to the goal's standing spot to throw.
    void SuggestDraw() override;

  protected:
    bool ArrivedReady() const override;
    bool FinishReady() const override;
    engine::Vec3 SequenceSpot() const override;
    engine::Routine HandleAnim() override;
};

}  // namespace game
