/*
 * Turns pointer strokes into a line and walks the body along it. Update reads the pointer first,
 * then steps the walk out or back; a stroke released on a fitting goal sets canMove, and the walk
 * begins once the GameManager agrees that everyone may move. The way out and the way back share
 * index, which counts up to the last line point and then down to 0. Results travel through
 * DelegateManager, and the same class listens there: FinishGoals and GameFail clear the flags that
 * keep Update walking.
 */
#include "game/gameplay/player.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/line_renderer.h"
#include "engine/resources/pool.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_sound.h"
#include "game/gameplay/item_goal.h"
#include "game/gameplay/kind_tag.h"
#include "game/gameplay/play_area.h"
#include "game/gameplay/player_collider.h"

namespace game {

namespace {

constexpr const char* kStickerPool = "ParSticker";
// Compared with a squared distance, so a point counts as reached within 0.00001 units; this works
// because MoveTowards lands on its target exactly.
constexpr float kReachedSqr = 1e-10f;
constexpr float kMoveEndDelay = 0.3f;

engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
    engine::Vec3 d = to - from;
    float length = d.Magnitude();
    // Returning the target itself prevents overshoot and a division by zero. With steps of 0.3
    // from 0 to 1 the positions are 0.3, 0.6, 0.9 and then exactly 1.
    if (length <= maxStep || length == 0) return to;
    return from + d / length * maxStep;
}

float SqrDistance(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

bool CrossesDanger(const engine::GameObject* obj) {
    return obj->CompareTag("ObsDeath") || obj->CompareTag("Monster") || obj->CompareTag("Road");
}

// The goal a character has reached pops away; anything else that stands for it just hides.
void TakeGoal(engine::GameObject* goal) {
    if (!goal) return;
    if (auto* item = goal->GetComponent<ItemGoal>())
        item->PopAway();
    else
        goal->SetActive(false);
}

// AcceptPath takes a playerWin of 0 as not yet set, so a type that yields 0 here leaves the place
// open for the next accepted path.
int WinnerCode(PlayerType type) {
    switch (type) {
        case PlayerType::Girl:
            return 1;
        case PlayerType::BookBoy:
            return 2;
        case PlayerType::FootballBoy:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

// Looked up on each call and null without a body or its component, which is why callers test the
// result.
PlayerCollider* Player::body() const {
    return player ? player->gameObject()->GetComponent<PlayerCollider>() : nullptr;
}

void Player::Awake() {
    if (!line) line = gameObject()->GetComponentInChildren<engine::LineRenderer>(true);
    if (line) line->sortingOrder = 0;
    ClearLine();
    if (!player) return;
    // previousPosition must equal the body's position before a stroke: DrawLine recognises a new
    // stroke by that equality. originPos is the home that a two-way character returns to.
    previousPosition = originPos = player->position();
    player->localScale = {dirStart, player->localScale.y, 0};
}

engine::Vec3 Player::StartPoint() const {
    if (initPos) return initPos->position();
    return player ? player->position() : transform().position();
}

void Player::ClearLine() {
    if (!line) return;
    // Point 0 is always the start, and a lone point is not drawn: nothing shows before a stroke.
    line->SetPositionCount(1);
    line->SetPosition(0, StartPoint());
    line->enabled = false;
}

// Each subscription is undone in OnDisable, so a new one added here needs its counterpart there.
void Player::OnEnable() {
    DelegateManager::dlgGameState += {this, &Player::GameFail};
    DelegateManager::dlgFinishGoals.Add(this, &Player::FinishGoals);
    DelegateManager::dlgBrushItem += {this, &Player::ReceivedBrush};
}

void Player::OnDisable() {
    DelegateManager::dlgGameState -= {this, &Player::GameFail};
    DelegateManager::dlgFinishGoals.Remove(this, &Player::FinishGoals);
    DelegateManager::dlgBrushItem -= {this, &Player::ReceivedBrush};
}

void Player::ReceivedDistanceLine(int id) {
    (void)id;
}

void Player::CheckHitGoals() {}

void Player::GameFail(bool state) {
    // A loss raised after the win changes nobody's pose.
    const GameManager* level = GameManager::Instance;
    if (state || (level && level->isWin)) return;
    canMove = canMoveBack = false;
    if (PlayerCollider* b = body()) b->SetAnimLose();
}

// The signal comes from any character's arrival, so a listener may still be on its way; it is then
// placed where its walk would have ended.
void Player::FinishGoals(bool state) {
    (void)state;
    // Nobody celebrates in a level already lost.
    if (const GameManager* level = GameManager::Instance;
        level && level->isLevelOver() && !level->isWin)
        return;
    finishGoals = true;
    if (player && line) {
        player->SetPosition(isOneWay ? line->GetPosition(line->positionCount() - 1) : originPos);
    }
    if (PlayerCollider* b = body()) b->SetAnimWin();
    isExitTouch = canMove = canMoveBack = false;
    if (effectWin) effectWin->SetActive(true);
    PlaySlot(&AudioManager::Finish);
    if (!isOneWay) PlaySlot(&AudioManager::yeahChap4);
    TakeGoal(saveItemGoal);
    // The counter passes from 0 to 1 once, so the win is raised once however many characters
    // finish.
    if (canCollect && GameManager::Instance && ++GameManager::Instance->countFinish == 1)
        DelegateManager::CallGameState(true);
}

void Player::Update() {
    ReadInput();
    GameManager* level = GameManager::Instance;
    // Move may set canMoveBack through Arrive, so the first step home can happen in the same frame
    // as the arrival.
    if (isExitTouch && canMove && !canMoveBack && level && level->isCheckAllPlayerCanMove()) Move();
    if (canMoveBack) MoveBack();
}

bool Player::ReadInput(bool sharedGoals) {
    // A press the interface took is the interface's from press to release: it neither draws nor
    // ends a stroke.
    if (engine::Input::GetMouseButtonDown())
        pressOnUI_ = engine::EventSystem::currentPressed() != nullptr;
    if (pressOnUI_) {
        if (engine::Input::GetMouseButtonUp()) pressOnUI_ = false;
        return false;
    }
    return ReadPointer(sharedGoals);
}

bool Player::ReadPointer(bool sharedGoals) {
    bool accepted = false;
    if (engine::Input::GetMouseButton()) {
        // After a path is accepted, canMove keeps later touches from altering it.
        if (!canMove) DrawLine();
        if (lineTut) lineTut->SetActive(false);
    }
    if (engine::Input::GetMouseButtonUp()) {
        isExitTouch = true;
        countClick = 0;
        ItemGoal* goal = GoalUnderRelease(sharedGoals);
        // Every character sees every release, also one that ends another's stroke. canDraw is then
        // false, no goal is found, and ResetLine leaves an accepted path alone.
        if (!goal) {
            ResetLine();
        } else if (line && line->positionCount() >= kMinPoints) {
            AcceptPath(goal);
            accepted = true;
        } else if (!canMove && player) {
            // Too short: kept as it is, and the next stroke goes on from the character.
            previousPosition = player->position();
        }
        // Cleared only after the goal test, since GoalUnderRelease refuses every stroke once
        // canDraw is false.
        canDraw = playerCanDraw = false;
    }
    return accepted;
}

ItemGoal* Player::GoalUnderRelease(bool sharedGoals) const {
    // The position tested below is the one DrawLine stored while the pointer was held, with its
    // height already limited to the play area.
    if (!canDraw) return nullptr;
    // Every box under the finger: a goal's pad may lie over a road or against another goal.
    for (engine::BoxCollider2D* hit : engine::Physics2D::OverlapPointAll(currentPostion)) {
        if (!hit->gameObject()->CompareTag(KindTag(goalChoose))) continue;
        if (!hit->bounds().Contains(currentPostion)) continue;
        auto* goal = hit->gameObject()->GetComponent<ItemGoal>();
        if (goal && (sharedGoals || !goal->goalChoose)) return goal;
    }
    return nullptr;
}

// saveItemGoal must be set before SuggestDraw, which bends the line's end to it. Marking the goal
// as chosen closes it to other characters unless they ask for shared goals. The first accepted
// path with a non-zero code decides playerWin.
void Player::AcceptPath(ItemGoal* goal) {
    canMove = true;
    goal->goalChoose = true;
    saveItemGoal = goal->gameObject();
    GameManager* level = GameManager::Instance;
    if (level) ++level->countDistance;
    SuggestDraw();
    if (lineTut) lineTut->SetActive(false);
    if (level && level->playerWin == 0) level->playerWin = WinnerCode(playerType);
}

// Replaces the last drawn point with the position of the goal's first child, so the walk ends
// there and not where the finger was lifted. A goal without children leaves the line as drawn.
// lengthLine is not recalculated.
void Player::SuggestDraw() {
    if (!line || !saveItemGoal || saveItemGoal->children().empty()) return;
    line->SetPosition(line->positionCount() - 1,
                      saveItemGoal->children().front()->transform.position());
}

void Player::ResetLine() {
    if (canMove) return;
    // Back at the body's position, so that DrawLine takes the next stroke as a new one.
    if (player) previousPosition = player->position();
    ClearLine();
    lengthLine = 0;
    if (lineTut) lineTut->SetActive(true);
}

void Player::DrawLine() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !line || !player) return;
    currentPostion = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    if (engine::Input::GetMouseButtonDown()) {
        // countClick returns to 0 on release, so only the first press of a touch can start a
        // stroke, and only inside the box on posHitFirst. A character without that box never
        // starts one.
        const bool firstPress = countClick++ == 0;
        auto* area = posHitFirst ? posHitFirst->gameObject()->GetComponent<engine::BoxCollider2D>()
                                 : nullptr;
        if (firstPress && area && area->bounds().Contains(currentPostion))
            canDraw = playerCanDraw = true;
    }
    // The finger may go up over the title; the path stays below it, so nobody walks there.
    currentPostion.y = std::min(currentPostion.y, PlayArea::kMaxY);
    // Every character still without a path learns that the finger crossed a danger, also one
    // under a goal's pad.
    const auto under = engine::Physics2D::OverlapPointAll(currentPostion);
    if (std::any_of(under.begin(), under.end(), [](const engine::BoxCollider2D* box) {
            return CrossesDanger(box->gameObject());
        })) {
        hitObs = true;
        if (playerCanDraw) previousPosition = line->GetPosition(line->positionCount() - 1);
    }
    if (!canDraw || !playerCanDraw) return;
    currentPostion.z = 0;
    const float moved = engine::Vec3::Distance(currentPostion, previousPosition);
    if (moved > minDistance) {
        // The first long enough move only pins point 0 and adds no point, though its length
        // counts. With the body at 0 and a minDistance of 0.1, a finger at 0.05 is ignored, 0.12
        // sets point 0, and 0.25 adds point 1; lengthLine is then 0.25.
        if (previousPosition == player->position()) {
            line->SetPosition(0, StartPoint());
        } else {
            const int n = line->positionCount();
            line->SetPositionCount(n + 1);
            line->SetPosition(n, currentPostion);
            line->enabled = true;
        }
        lengthLine += moved;
        previousPosition = currentPostion;
        const int count = line->positionCount();
        // Counting points ties sound and stickers to the distance drawn, not to time: at ten
        // points the sound has played at 5 and 10, and with a brush in use stickers were tried at
        // each even count.
        if (count % 5 == 0) PlaySlot(&AudioManager::Draw);
        const bool brush =
            DataManager::Instance && DataManager::Instance->playerData.brushUsed != 0;
        if (count % 2 == 0 && brush && parSticker) {
            if (engine::GameObject* sticker =
                    engine::Pools::Spawn(kStickerPool, currentPostion, gameObject()))
                parClone = &sticker->transform;
        }
    }
    isExitTouch = false;
}

// Runs every frame of a walk. A length of 6 gives 3 units a second. StepTowards never passes its
// target and index advances at most once a frame, so closely spaced points would hold a fast
// walker back; larger index steps avoid that. With a shortest path of 4 and a distance factor of
// 2, paths of 8 or more take the larger step.
void Player::PaceWalk() {
    MovementSpeed = lengthLine * 0.5f;  // every walk takes about 2 s
    GameManager* level = GameManager::Instance;
    if (!level) return;
    lengthLineDlg = level->FindMinDistance();
    if (lengthLine >= lengthLineDlg * level->distance) idxPlus = kLongPathStep;
}

// The caller must have checked that the body exists.
void Player::StepTowards(engine::Vec3 target) {
    player->SetPosition(
        MoveTowards(player->position(), target, MovementSpeed * engine::Time::deltaTime));
}

bool Player::Reached(int i) const {
    return SqrDistance(player->position(), line->GetPosition(i)) < kReachedSqr;
}

// Needs both line and body. With 12 points and a step of 5, index goes 0, 5, 10, 15; the last is
// past the end, so the body heads for point 11 and index is set to 11.
void Player::WalkStep() {
    PaceWalk();
    if (PlayerCollider* b = body()) b->SetAnimMove();
    const int n = line->positionCount();
    if (index < n) {
        StepTowards(line->GetPosition(index));
    } else {
        StepTowards(line->GetPosition(n - 1));
        index = n - 1;
    }
    // A negative x scale goes with walking right. The last point has no successor, so the facing
    // is kept there.
    if (index < n - 1) {
        const bool right = line->GetPosition(index + 1).x > line->GetPosition(index).x;
        player->localScale = {right ? -1.0f : 1.0f, 1, 1};
    }
    GameManager* level = GameManager::Instance;
    // countMove is shared by all walkers and rises on each of their frames; only its first rise
    // announces the walk, which sets cars and monsters going.
    if (level && ++level->countMove == 1) DelegateManager::CallCanMove(true);
    // Reaching the last point is arriving: a long step past it would never come back to it.
    if (Reached(index) && index < n - 1) index += idxPlus;
}

void Player::Move() {
    if (!line || !player) return;
    WalkStep();
    // Arrival counts once index names the last point, even if the body is still short of it;
    // FinishGoals then puts a one-way character exactly there.
    if (index == line->positionCount() - 1) Arrive();
}

ItemGoal* Player::ChosenGoal() const {
    return saveItemGoal ? saveItemGoal->GetComponent<ItemGoal>() : nullptr;
}

// The search climbs from the effect through its parents and moves it only when the body is among
// them; otherwise it stays where it hangs.
void Player::ShowEffectWinAtBody() {
    if (!effectWin) return;
    // The effect rides on the body; a hidden body would hide it too.
    for (engine::GameObject* up = effectWin->parent(); up && player; up = up->parent()) {
        if (up != player->gameObject()) continue;
        effectWin->SetParent(gameObject());
        break;
    }
    effectWin->SetActive(true);
}

// Ends the way out in one of three ways: a one-way character on its own kind of goal finishes, a
// two-way one with exactly numCollect pick-ups turns home, and everything else loses. On a loss
// the flags are left to GameFail, which clears them when the signal comes round.
void Player::Arrive() {
    PlayerCollider* b = body();
    if (playerType == goalChoose && isOneWay) {
        if (b) b->SetAnimWin();
        isExitTouch = canMove = false;
        DelegateManager::CallDlgFinishGoals(true);
        if (GameManager::Instance && ++GameManager::Instance->countFinish == 1)
            DelegateManager::CallGameState(true);
    } else if (playerType == goalChoose && b && b->numCollect == numCollect) {
        canMoveBack = true;
        index = line->positionCount() - 1;
        TakeGoal(saveItemGoal);
        // Mirrors the body at once, so it already faces home before the first step back.
        player->localScale = {-player->localScale.x, 1, 1};
        if (canCollect) b->SetOffItem();
    } else {
        DelegateManager::CallGameState(false);
    }
}

void Player::MoveBack() {
    if (!line || !player) return;
    PaceWalk();
    PlayerCollider* b = body();
    if (b) b->SetAnimMove1();
    if (index <= 0) {
        StepTowards(line->GetPosition(0));
        index = 0;
    } else {
        StepTowards(line->GetPosition(index));
    }
    // May jump below 0: with a step of 5, index goes 11, 6, 1, -4. The branch for index <= 0 then
    // heads for point 0 on the next frame and sets index to 0, which ends the walk.
    if (Reached(index) && index > 0) index -= idxPlus;
    if (index > 0) {
        const bool right = line->GetPosition(index).x > line->GetPosition(index - 1).x;
        player->localScale = {right ? 1.0f : -1.0f, 1, 1};
    }
    if (index == 0) {
        if (b) b->SetAnimWin();
        isExitTouch = canMove = false;
        StepTowards(originPos);
        StartRoutine(MoveEndAfter(kMoveEndDelay));
        // FinishGoals answers this signal by setting the body on originPos, so the single step
        // above need not cover the whole distance.
        DelegateManager::CallDlgFinishGoals(true);
    }
}

// WaitMoveEnd is virtual, so a variant can change what follows the pause without touching the
// timing.
engine::Routine Player::MoveEndAfter(float seconds) {
    co_await engine::Wait(seconds);
    WaitMoveEnd();
}

void Player::WaitMoveEnd() {
    canMoveBack = false;
}

void Player::ReceivedBrush(int id) {
    if (id != 0) return;  // the sticker effect takes over the non-zero brushes
    if (parClone) parClone->gameObject()->SetActive(false);
    if (parSticker) parSticker->SetActive(false);
}

}  // namespace game
