/*
 * Walks characters in groups, each one delayed by its own timeMove. Update accepts the stroke and
 * tells the parent's controller; once the groups may move, Move queues one delayed step per frame,
 * and those steps carry the body to the goal. Arrival finishes, loses or starts the walk home, and
 * FinishGoals later hides the body behind its win effect.
 */
#include "game/gameplay/player_chap3.h"

#include "engine/render/line_renderer.h"
#include "engine/time/time.h"
#include "game/core/delegate_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_sound.h"
#include "game/gameplay/level_chap3manager.h"
#include "game/gameplay/player_collider.h"
#include "game/gameplay/player_controller_chap3.h"

namespace game {

namespace {

constexpr float kMoveEndDelay = 0.3f;

bool LevelLost() {
    const GameManager* level = GameManager::Instance;
    return level && level->isLevelOver() && !level->isWin;
}

}  // namespace

void PlayerChap3::Awake() {
    // As every character, but the line keeps the drawing order it was given.
    if (!line) line = gameObject()->GetComponentInChildren<engine::LineRenderer>(true);
    ClearLine();
    if (!player) return;
    previousPosition = originPos = player->position();
    player->localScale = {dirStart, player->localScale.y, 0};
}

void PlayerChap3::ReceivedDistanceLine(int id) {
    (void)id;
}

PlayerControllerChap3* PlayerChap3::Group() const {
    engine::GameObject* parent = gameObject()->parent();
    return parent ? parent->GetComponent<PlayerControllerChap3>() : nullptr;
}

void PlayerChap3::Update() {
    // Shared goals let several characters end their paths on the same goal.
    if (ReadInput(/*sharedGoals=*/true)) {
        if (PlayerControllerChap3* group = Group()) group->canMove = true;
    }
    const LevelChap3manager* groups = LevelChap3manager::Instance;
    // Without a group manager an accepted path is walked straight away.
    if (isExitTouch && canMove && (!groups || groups->isCheckAllPlayerCanMove())) Move();
    if (canMoveBack) MoveBack();
}

// Ends the line on the goal itself, where the base class uses the goal's first child.
void PlayerChap3::SuggestDraw() {
    if (!line || !saveItemGoal) return;
    line->SetPosition(line->positionCount() - 1, saveItemGoal->transform.position());
}

void PlayerChap3::Move() {
    GameManager* level = GameManager::Instance;
    if (level && ++level->countMove == 1) DelegateManager::CallCanMove(true);
    // Every frame starts a routine that makes one step, so the whole walk is shifted in time: with
    // a timeMove of 0.5, the step asked for at 1.0 s happens at about 1.5 s.
    StartRoutine(MoveDelay());
}

engine::Routine PlayerChap3::MoveDelay() {
    co_await engine::Wait(timeMove);
    DelayedStep();
}

void PlayerChap3::DelayedStep() {
    // Steps queued before the arrival still come due after it; without this test they would arrive
    // again or pull against the walk back.
    if (!line || !player || arrived_ || canMoveBack) return;
    PaceWalk();
    PlayerCollider* b = body();
    // A queued step can outlive canMove; it must not put the walk animation over a win or lose
    // pose.
    if (b && canMove) b->SetAnimMove();
    const int n = line->positionCount();
    if (index < n) {
        StepTowards(line->GetPosition(index));
        // With 12 points and a step of 5, index goes 0, 5, 10, 15 and is brought back to 11; later
        // steps then close the remaining distance.
        if (Reached(index) && index < n - 1) index += idxPlus;
    }
    // A long step past the end still ends there.
    if (index >= n) index = n - 1;
    if (index < n - 1) {
        const bool right = line->GetPosition(index + 1).x > line->GetPosition(index).x;
        player->localScale = {right ? -1.0f : 1.0f, 1, 1};
    }
    // Arrived when it stands on the last point, not when it sets out for it.
    if (index != n - 1 || !Reached(n - 1)) return;
    arrived_ = true;
    if (playerType != goalChoose) {
        DelegateManager::CallGameState(false);
    } else if (isOneWay) {
        if (b) b->SetAnimWin();
        isExitTouch = canMove = false;
        DelegateManager::CallDlgFinishGoals(true);
        if (GameManager::Instance && ++GameManager::Instance->countFinish == 1)
            DelegateManager::CallGameState(true);
    } else {
        canMoveBack = true;
        index = n - 1;
    }
}

void PlayerChap3::MoveBack() {
    if (!line || !player) return;
    PaceWalk();
    if (index <= 0) {
        StepTowards(line->GetPosition(0));
        index = 0;
    } else {
        StepTowards(line->GetPosition(index));
        if (Reached(index)) index -= idxPlus;
        if (index < 0) index = 0;
    }
    // Home needs both index 0 and the body on point 0, so a jump such as 1 to -4, raised to 0,
    // still walks the last stretch.
    if (index != 0 || !Reached(0)) return;
    if (PlayerCollider* b = body()) b->SetAnimWin();
    isExitTouch = canMove = false;
    StepTowards(originPos);
    StartRoutine(MoveEndAfter(kMoveEndDelay));
    DelegateManager::CallDlgFinishGoals(true);
    // Home is this character's finish, as the goal is a one-way one's.
    if (GameManager::Instance && ++GameManager::Instance->countFinish == 1)
        DelegateManager::CallGameState(true);
}

void PlayerChap3::FinishGoals(bool state) {
    (void)state;
    if (LevelLost()) return;
    finishGoals = true;
    if (PlayerCollider* b = body()) b->SetAnimWin();
    // The finish signal can come once for each arriving character; the sound plays on the first
    // only.
    if (countS++ == 0) PlaySlot(&AudioManager::Finish);
    isExitTouch = canMove = canMoveBack = false;
    StartRoutine(SetOffPlayer());
}

engine::Routine PlayerChap3::SetOffPlayer() {
    // The same delay as the walk's, so characters with different delays vanish one after another.
    co_await engine::Wait(timeMove);
    ShowEffectWinAtBody();
    if (player) player->gameObject()->SetActive(false);
}

}  // namespace game
