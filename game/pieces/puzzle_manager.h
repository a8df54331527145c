#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"

namespace game {

// A chapter's jigsaw board: counts the pieces placed, opens the second stage, moves the
// three-step track, brings the finished picture alive and pays the first completion's gold.
class PuzzleManager : public engine::Behaviour {
  public:
    static constexpr float kStageDelay = 0.5f;
    static constexpr float kStageSeconds = 1;
    static constexpr float kAliveWait = 2;
    static constexpr float kAliveSeconds = 1;
    static constexpr float kRewardSeconds = 0.3f;
    static constexpr float kClaimDelay = 3;

    engine::GameObject* animCow = nullptr;
    engine::GameObject* firework = nullptr;
    engine::Vec3 animCowScale{3, 3, 3};
    engine::GameObject* cowPieces = nullptr;
    int count = 0;
    std::vector<engine::GameObject*> pieces;
    std::vector<engine::GameObject*> piecesHide;
    engine::GameObject* btnDone = nullptr;
    engine::GameObject* line1 = nullptr;
    engine::GameObject* line2 = nullptr;
    engine::GameObject* circle = nullptr;
    engine::GameObject* circle1 = nullptr;
    engine::GameObject* circle2 = nullptr;
    engine::GameObject* shadow1 = nullptr;
    engine::GameObject* shadow2 = nullptr;
    engine::GameObject* btnX = nullptr;
    engine::GameObject* reward = nullptr;
    engine::GameObject* effect = nullptr;
    int rwdGold = 0;
    int chapter = 0;  // the board's own chapter, for its content

    void OnEnable() override;

    // Started on a slot's object each time a piece is placed there.
    engine::Routine Finish(int tar1, int tar2);
    void StepMiniGame(int id);
    void ClickDone();
    void ExitDialog();

  private:
    engine::Routine Claim();
    bool logged_ = false;
};

}  // namespace game
