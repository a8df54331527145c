/*
 * Fills in the steps that the shared goal sequence leaves open for a toilet goal. SuggestDraw()
 * ends the path on the goal and remembers its toilet, which HandleAnim() later animates. The two
 * ready checks decide whether a finished walk may lead to the sequence or loses the level.
 */
#include "game/gameplay/player_chap4.h"

#include "engine/render/line_renderer.h"
#include "engine/render/skeleton_animation.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_sound.h"
#include "game/gameplay/player_collider.h"

namespace game {

namespace {

constexpr int kToiletTrack = 1;

}  // namespace

void PlayerChap4::ReceivedDistanceLine(int id) {
    (void)id;
}

void PlayerChap4::SuggestDraw() {
    if (!line || !saveItemGoal) return;
    line->SetPosition(line->positionCount() - 1, saveItemGoal->transform.position());
    // The toilet that flushes is the one of the goal taken.
    if (auto* toilet = saveItemGoal->GetComponentInChildren<engine::SkeletonAnimation>())
        toiletAnim = toilet;
}

bool PlayerChap4::ArrivedReady() const {
    const PlayerCollider* b = body();
    // A one-way character that reaches its goal before its body has picked anything up loses the
    // level in Move().
    return b && b->isCollect;
}

bool PlayerChap4::FinishReady() const {
    return GameManager::Instance && GameManager::Instance->isCollectItem();
}

engine::Vec3 PlayerChap4::SequenceSpot() const {
    // The goal's first child marks the standing spot; with no goal or no child the body stays
    // where its walk ended.
    if (saveItemGoal && !saveItemGoal->children().empty())
        return saveItemGoal->children().front()->transform.position();
    return player->position();
}

engine::Routine PlayerChap4::HandleAnim() {
    FaceEnd();
    co_await engine::Wait(0.5f);
    if (LevelLost()) co_return;
    ThrowItem();
    co_await engine::Wait(0.5f);
    if (LevelLost()) co_return;
    if (toiletAnim) toiletAnim->SetAnimation(kToiletTrack, "hit", false);
    if (PlayerCollider* b = body()) b->SetAnimIdle();
    co_await engine::Wait(1.5f);
    if (LevelLost()) co_return;
    if (toiletAnim && !toiletAnim->gameObject()->children().empty())
        toiletAnim->gameObject()->children().front()->SetActive(true);
    ShowEffectWinAtBody();
    // Only the body is hidden: the routine was started on the character and still has to reach
    // CountFinish(), 3.5 s after it began.
    if (player) player->gameObject()->SetActive(false);
    PlaySlot(&AudioManager::Finish);
    co_await engine::Wait(1.0f);
    CountFinish();
}

}  // namespace game
