/*
 * Runs the saucer's countdown, sounds and animations. Awake() starts two routines: one hides the
 * cow after the arrival wait, the other repeats its sound. Update() counts down and at zero calls
 * OutOfItem(), which flies the saucer off and then reports the loss. HandleAnim() is the other
 * ending: it shows the cow again, beams it up and tells its caller when that is done.
 */
#include "game/gameplay/ufo_cow.h"

#include <cmath>
#include <string>

#include "engine/core/object_ref.h"
#include "engine/render/skeleton_animation.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/core/animation_names.h"
#include "game/core/delegate_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_sound.h"
#include "game/gameplay/level_special.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

bool LevelWon() {
    return GameManager::Instance && GameManager::Instance->isWin;
}

bool LevelOver() {
    const GameManager* level = GameManager::Instance;
    return level && (level->isWin || level->isLose);
}

// The saucer's animation named by the field of its AnimationNames.
void PlayNamed(engine::SkeletonAnimation* skeleton, std::string AnimationNames::*name) {
    if (!skeleton) return;
    const auto* names = skeleton->GetComponent<AnimationNames>();
    if (names && !(names->*name).empty()) skeleton->SetAnimation(0, names->*name, true);
}

}  // namespace

void UFOCow::Awake() {
    StartRoutine(ActionUFO());
    StartRoutine(SoundFx());
}

engine::Routine UFOCow::ActionUFO() {
    co_await engine::Wait(kArriveWait);
    PlayNamed(ufo, &AnimationNames::Move);
    if (cow) cow->gameObject()->SetActive(false);
    PlaySlot(&AudioManager::Uf0);
}

engine::Routine UFOCow::SoundFx() {
    // The first sound comes at once. The level is checked only between waits, so the routine may
    // linger up to 5 s after the end, but silently.
    while (!LevelOver()) {
        PlaySlot(&AudioManager::Cow);
        co_await engine::Wait(kCowSoundPeriod);
    }
}

void UFOCow::Update() {
    // A won level or a running introduction holds the time where it is, so the saucer cannot run
    // out of time then.
    if (LevelWon() || (levelTuts && levelTuts->isTut)) return;
    time -= engine::Time::deltaTime;
    // The label is rounded but this test is not: with 0.4 s left the text already reads 0, while
    // the saucer still waits.
    if (time > 0) {
        // Halves round to the even neighbour.
        if (txtTime) txtTime->text = std::to_string(int(std::nearbyint(time)));
        return;
    }
    if (txtTime) txtTime->text = "0";
    // Update() comes through here on each later frame as well; the counter lets only the first
    // start the flight.
    if (count++ == 0) OutOfItem();
}

void UFOCow::OutOfItem() {
    // The ship flies off, leaving its countdown and standing spot behind; a saucer without a
    // separate ship moves itself.
    engine::GameObject* saucer = ufo ? ufo->gameObject() : gameObject();
    // The loss is declared when the 1 s flight ends, not when the countdown does. The callback
    // captures nothing, so it does not depend on this object.
    engine::Tween::LocalMove(saucer->transform, posMove, kFlyOffSeconds).OnComplete([] {
        DelegateManager::CallGameState(false);
        const int level = GameManager::Instance ? GameManager::Instance->id : 0;
        if (RemoteConfigManager::Instance)
            RemoteConfigManager::Instance->LogEventLose(level, kDieSaucer);
        if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogLose(kDieSaucer);
    });
}

void UFOCow::HandleAnim(std::function<void()> callback, float pos) {
    (void)pos;
    PlayNamed(ufo, &AnimationNames::Move1);
    // Without a cow there is nothing to wait for, so the callback runs at once and the caller's
    // sequence can go on.
    if (!cow) {
        if (callback) callback();
        return;
    }
    engine::GameObject* beamed = cow->gameObject();
    beamed->SetActive(true);
    beamed->transform.localScale = {kBeamedCowScale, kBeamedCowScale, 1};
    // The cow may be destroyed during the 1 s tween, so the callback holds a reference it can
    // check instead of a bare pointer. The caller's callback runs whether or not the cow is still
    // there.
    engine::ObjectRef<engine::GameObject> cowRef = beamed;
    engine::Tween::LocalMoveX(beamed->transform, 0, kBeamSeconds)
        .OnComplete([cowRef, callback = std::move(callback)] {
            if (engine::GameObject* live = cowRef.Get()) live->SetActive(false);
            if (callback) callback();
        });
}

}  // namespace game
