#pragma once
#include "game/gameplay/player_goal_sequence.h"

namespace game {

class UFOCow;

// A saucer level's character: at its goal it throws its item up to the flying saucer, which
// takes it aboard with the cow.
class PlayerChap2 : public PlayerGoalSequence {
  public:
    UFOCow* ufo = nullptr;

  protected:
    bool ArrivedReady() const override;
    bool FinishReady() const override;
    engine::Vec3 SequenceSpot() const override;
    engine::Routine HandleAnim() override;

  private:
    void Cheer();
};

}  // namespace game
