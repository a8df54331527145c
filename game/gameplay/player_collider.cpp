/*
 * Turns trigger contacts into hits or pick-ups and switches the body's animation.
 * OnTriggerEnter2D() sorts contacts by tag: another character or a hazard loses the level, with a
 * burst at the overlap and one log entry, while a matching pick-up goes to CheckTypeItem(). The
 * level's countHitObs is shared by all bodies, so that several hits in one level give one burst,
 * one sound and one count. The goal behaviours read the results, such as isCollect and item, from
 * here.
 */
#include "game/gameplay/player_collider.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/motion/waypoint_path.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/settings/settings.h"
#include "game/core/animation_names.h"
#include "game/core/delegate_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_sound.h"
#include "game/gameplay/moving_platform.h"
#include "game/gameplay/player.h"
#include "game/gameplay/ui_manager.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

// What analytics calls each way of dying.
constexpr int kDieMonster = 1;
constexpr int kDiePlayers = 2;
constexpr int kDieObstacle = 3;

}  // namespace

void PlayerCollider::Awake() {
    auto* box = GetComponent<engine::BoxCollider2D>();
    // A box that is already there is reused, but its offset and size are overwritten below, so
    // values set on the object have no effect.
    if (!box) box = gameObject()->AddComponent<engine::BoxCollider2D>();
    box->offset = {0, 0};
    box->size = {kBoxSize, kBoxSize};
    if (spine) spine->timeScale = kAnimationTimeScale;
}

void PlayerCollider::SetAnim(std::string AnimationNames::*name, bool loop) {
    if (!spine) return;
    const auto* names = spine->GetComponent<AnimationNames>();
    // A missing or empty name leaves the current animation running, so a character without one of
    // the poses just keeps its last.
    if (!names || (names->*name).empty()) return;
    // Asked every walking frame: restarting would freeze the animation on its first pose.
    if (spine->CurrentAnimation(0) == names->*name) return;
    spine->SetAnimation(0, names->*name, loop);
}

void PlayerCollider::SetAnimIdle() {
    SetAnim(&AnimationNames::Idle, true);
}
void PlayerCollider::SetAnimMove() {
    SetAnim(&AnimationNames::Move, true);
}
void PlayerCollider::SetAnimMove1() {
    SetAnim(&AnimationNames::Move1, true);
}
void PlayerCollider::SetAnimWin() {
    SetAnim(&AnimationNames::Win, true);
}
void PlayerCollider::SetAnimLose() {
    SetAnim(&AnimationNames::Lose, false);
}
void PlayerCollider::SetAnimAttack() {
    SetAnim(&AnimationNames::Attack, false);
}

void PlayerCollider::SetOffItem() {
    if (canvas) canvas->SetActive(false);
    if (item) item->SetActive(false);
}

Player* PlayerCollider::Owner() const {
    // The body must be a direct child of the object that holds the Player; without such a parent
    // this is null and hazards do nothing to the body.
    engine::GameObject* parent = gameObject()->parent();
    return parent ? parent->GetComponent<Player>() : nullptr;
}

// A pick-up counts only for its own kind of character; for another kind the contact changes
// nothing and the pick-up stays in the level.
bool PlayerCollider::PicksUp(const engine::GameObject* pickUp) const {
    return (pickUp->CompareTag("Cake") && goalType == PlayerType::Girl) ||
           (pickUp->CompareTag("Book") && goalType == PlayerType::BookBoy) ||
           (pickUp->CompareTag("Ball") && goalType == PlayerType::FootballBoy);
}

void PlayerCollider::OnTriggerEnter2D(engine::BoxCollider2D* other) {
    engine::GameObject* touched = other->gameObject();
    // A finished level keeps its outcome and its poses, whatever touches afterwards.
    const GameManager* level = GameManager::Instance;
    const bool over = level && level->isLevelOver();
    if (touched->CompareTag("PlayerHit")) {
        auto* otherBody = touched->GetComponent<PlayerCollider>();
        // Two of the same kind pass through each other.
        if (over || !otherBody || otherBody->goalType == goalType) return;
        SetAnimLose();
        otherBody->SetAnimLose();
        // BurstAt() has to come before CountHit(): it plays only while countHitObs is 0, and
        // CountHit() raises that number.
        BurstAt(other);
        DelegateManager::CallGameState(false);
        CountHit(kDiePlayers, &AudioManager::HitPlayer);
        return;
    }
    const bool monster = touched->CompareTag("Monster");
    if (monster || touched->CompareTag("ObsDeath")) {
        // Harmless unless a stroke crossed a hazard while this character had no path.
        Player* owner = Owner();
        if (over || !owner || !owner->hitObs) return;
        SetAnimLose();
        BurstAt(other);
        DelegateManager::CallGameState(false);
        if (monster) StopMonster(touched);
        // Monsters and fixed hazards end the level the same way; they differ in the logged cause
        // and in the monster being stopped.
        CountHit(monster ? kDieMonster : kDieObstacle, &AudioManager::HitObs);
        return;
    }
    if (PicksUp(touched)) CheckTypeItem(other);
}

void PlayerCollider::StopMonster(engine::GameObject* monster) {
    if (auto* path = monster->GetComponent<engine::WaypointPath>()) path->speed = 0;
    if (auto* platform = monster->GetComponent<MovingPlatform>()) platform->MoveStop();
}

void PlayerCollider::BurstAt(engine::BoxCollider2D* other) {
    const GameManager* level = GameManager::Instance;
    auto* own = GetComponent<engine::BoxCollider2D>();
    if (!effectHit || !own || (level && level->countHitObs > 0)) return;
    const engine::Bounds2D a = own->bounds(), b = other->bounds();
    // The overlap of two boxes runs from the larger of their minimums to the smaller of their
    // maximums. If this box spans x from 0 to 0.23 and the other from 0.13 to 0.5, the overlap is
    // 0.13 to 0.23 and the burst sits at 0.18.
    const engine::Vec2 low{std::max(a.min().x, b.min().x), std::max(a.min().y, b.min().y)};
    const engine::Vec2 high{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
    const engine::Vec2 at = (low + high) * 0.5f;
    // The overlap is flat, so the depth is taken from the body.
    effectHit->transform().SetPosition({at.x, at.y, transform().position().z});
    effectHit->Play();
}

void PlayerCollider::CountHit(int typedie, std::string AudioManager::*clip) {
    GameManager* level = GameManager::Instance;
    // Each hit raises the counter, but only the one that takes it from 0 to 1 goes on. Without a
    // GameManager nothing is played, logged or counted.
    if (!level || ++level->countHitObs != 1) return;
    PlaySlot(clip);
    if (RemoteConfigManager::Instance)
        RemoteConfigManager::Instance->LogEventLose(level->id, typedie);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogLose(typedie);
    ++UIManager::countLose;
}

void PlayerCollider::CheckTypeItem(engine::BoxCollider2D* collision) {
    // PlayerChap4::ArrivedReady() reads this flag, so it is set even when no carried item is found
    // to show below.
    isCollect = true;
    ++numCollect;
    engine::GameObject* pickUp = collision->gameObject();
    // From the fourth chapter on, a body carries a different item for each pick-up.
    const int chapter =
        engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterUnlock);
    if (chapter > 2) {
        // The match is by object name: a carried item appears only if it is named exactly like the
        // pick-up.
        for (engine::GameObject* carried : {item, item1, item2})
            if (carried && carried->name == pickUp->name) carried->SetActive(true);
    } else if (item) {
        item->SetActive(true);
    }
    pickUp->SetActive(false);
}

}  // namespace game
