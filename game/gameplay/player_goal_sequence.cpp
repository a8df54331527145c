/*
 * Leads a character from the end of its walk into its goal sequence. At the last path point Move()
 * loses the level, sends a two-way character back, or starts the sequence of a one-way character.
 * FinishGoals() starts it too, after its own ready check. HandleAnim() comes from the derived
 * class and ends in CountFinish(), where the level is won.
 */
#include "game/gameplay/player_goal_sequence.h"

#include "engine/render/line_renderer.h"
#include "game/core/audio_manager.h"
#include "game/core/delegate_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/player_collider.h"

namespace game {

bool PlayerGoalSequence::LevelLost() {
    const GameManager* level = GameManager::Instance;
    // False while the level is running and also after a win, so the sequences of other characters
    // play on once the first has won.
    return level && level->isLevelOver() && !level->isWin;
}

void PlayerGoalSequence::Move() {
    if (!line || !player) return;
    WalkStep();
    const int n = line->positionCount();
    // Nothing is decided before the last point: on a path of 5 points, only at index 4.
    if (index != n - 1) return;
    if (playerType != goalChoose) {
        DelegateManager::CallGameState(false);
    } else if (!isOneWay) {
        canMoveBack = true;
        index = n - 1;
    } else if (ArrivedReady()) {
        StartSequence();
        isExitTouch = canMove = false;
        DelegateManager::CallDlgFinishGoals(true);
    } else {
        DelegateManager::CallGameState(false);
    }
}

void PlayerGoalSequence::FinishGoals(bool state) {
    (void)state;
    if (LevelLost()) return;
    if (!FinishReady()) {
        DelegateManager::CallGameState(false);
        return;
    }
    StartSequence();
    isExitTouch = canMove = canMoveBack = false;
    finishGoals = true;
}

void PlayerGoalSequence::StartSequence() {
    // The body is placed before the routine starts, so the sequence opens at the goal's spot.
    if (player) player->SetPosition(SequenceSpot());
    StartRoutine(HandleAnim());
}

void PlayerGoalSequence::FaceEnd() {
    if (player) player->localScale = {dirEnd, 1, 1};
    if (PlayerCollider* b = body()) b->SetAnimIdle();
}

void PlayerGoalSequence::PlayAfter(std::string AudioManager::*clip, float seconds) {
    if (AudioManager* audio = AudioManager::Instance)
        StartRoutine(audio->PlayWait(audio->*clip, seconds));
}

void PlayerGoalSequence::ThrowItem() {
    PlayerCollider* b = body();
    if (b && b->item) b->item->SetActive(false);
    if (b) b->SetAnimAttack();
    PlayAfter(&AudioManager::Throw, kThrowDelay);
}

void PlayerGoalSequence::CountFinish() {
    // The counter is shared by the level's characters; later sequences raise it to 2 and beyond
    // without declaring the win again.
    if (GameManager::Instance && ++GameManager::Instance->countFinish == 1)
        DelegateManager::CallGameState(true);
}

}  // namespace game
