#include "game/gameplay/ufo_cow.h"

#include <cmath>
#include <string>

#include "engine/render/skeleton_animation.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/core/animation_names.h"
#include "game/core/delegate_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_sound.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

bool LevelPlaying() {
    const GameManager* level = GameManager::Instance;
    return level && !level->isWin && !level->isLose;
}

}  // namespace

void UFOCow::Start() {
    StartRoutine(ActionUFO());
    StartRoutine(SoundFx());
}

void UFOCow::Update() {
    const GameManager* level = GameManager::Instance;
    if ((level && level->isWin) || (levelTuts && levelTuts())) return;
    time -= engine::Time::deltaTime;
    if (time > 0) {
        // std::nearbyint rounds halves to the even neighbour, as the label always has.
        if (txtTime) txtTime->text = std::to_string(int(std::nearbyint(time)));
        return;
    }
    if (txtTime) txtTime->text = "0";
    if (count++ == 0) OutOfItem();
}

void UFOCow::OutOfItem() {
    engine::Tween::LocalMove(transform(), posMove, kFlyOffSeconds).OnComplete([] {
        DelegateManager::CallGameState(false);
        const int id = GameManager::Instance ? GameManager::Instance->id : 0;
        if (RemoteConfigManager::Instance)
            RemoteConfigManager::Instance->LogEventLose(id, kDieSaucer);
        if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogLose(kDieSaucer);
    });
}

void UFOCow::HandleAnim(std::function<void()> callback, engine::Vec3 pos) {
    SetUfoAnim(true);
    if (!cow) {
        if (callback) callback();
        return;
    }
    engine::GameObject* beamed = cow->gameObject();
    beamed->SetActive(true);
    beamed->transform.localScale = {kBeamedCowScale, kBeamedCowScale, 1};
    engine::Tween::LocalMoveX(beamed->transform, 0, kBeamSeconds)
        .OnComplete([beamed, callback = std::move(callback)] {
            beamed->SetActive(false);
            if (callback) callback();
        });
}

void UFOCow::SetUfoAnim(bool second) {
    if (!ufo) return;
    const auto* names = ufo->GetComponent<AnimationNames>();
    if (!names) return;
    const std::string& name = second ? names->Move1 : names->Move;
    if (!name.empty()) ufo->SetAnimation(0, name, true);
}

engine::Routine UFOCow::ActionUFO() {
    co_await engine::Wait(kArriveWait);
    SetUfoAnim(false);
    if (cow) cow->gameObject()->SetActive(false);
    PlaySlot(&AudioManager::Uf0);
}

engine::Routine UFOCow::SoundFx() {
    while (LevelPlaying()) {
        PlaySlot(&AudioManager::Cow);
        co_await engine::Wait(kCowSoundPeriod);
    }
}

}  // namespace game
