#pragma once
#include <string>

#include "engine/routine/routine.h"
#include "game/gameplay/player.h"

namespace game {

class AudioManager;

// What the saucer, toilet and fire characters share: the walk out of Player, an arrival that
// sends a one-way character to a spot of its goal and starts its goal sequence there, and a
// finish that starts the sequence on every character. The sequence, not the arrival, counts the
// level's finish when it ends.
class PlayerGoalSequence : public Player {
  public:
    static constexpr float kThrowDelay = 0.2f;

    // Horizontal scale (facing) of the body during the goal sequence.
    float dirEnd = 1;

    void FinishGoals(bool state) override;
    void Move() override;

  protected:
    // Whether a one-way character that reached a goal of its kind may start its sequence.
    virtual bool ArrivedReady() const = 0;
    // Whether the level may go on to the goal sequences once a walk has been completed.
    virtual bool FinishReady() const = 0;
    // Where the body stands for its goal sequence.
    virtual engine::Vec3 SequenceSpot() const = 0;
    virtual engine::Routine HandleAnim() = 0;

    // Places the body at its spot and starts its goal sequence.
    void StartSequence();
    // Body facing dirEnd and the idle pose, as every sequence opens.
    void FaceEnd();
    void PlayAfter(std::string AudioManager::*clip, float seconds);
    // The carried item goes: hidden, with the throw and its sound a moment later.
    void ThrowItem();
    // The sequence's end: the first to end wins the level.
    void CountFinish();
    // A lost level keeps its poses: a sequence stops at its next step.
    static bool LevelLost();
};

}  // namespace game
