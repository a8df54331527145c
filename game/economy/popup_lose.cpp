#include "game/economy/popup_lose.h"

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "game/core/data_manager.h"
#include "game/core/loading_scene.h"
#include "game/core/player_pref_manager.h"
#include "game/economy/result_popup_steps.h"
#include "game/gameplay/game_manager.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

using resultpopup::PlayedLevel;

void LogSkip(int act) {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogLoseSkip(act);
}

bool FreeSkipLeft() {
    return engine::Runtime::Current().settings().GetInt(PlayerPrefManager::TutSkip) == 0;
}

}  // namespace

void PopupLose::OnEnable() {
    RemoteConfigManager::Log("popup_lose_open");
}

void PopupLose::Start() {
    resultpopup::SpringIn(btnNext, kEntranceSeconds, kNextDelay);
    resultpopup::SpringIn(btnHome, kEntranceSeconds, kHomeDelay);
    if (engine::GameObject* backdrop = resultpopup::ChapterBackdrop(
            resultpopup::StoredChapter(), {animChap1, animChap3, animChap4, animChap5, animChap6}))
        backdrop->SetActive(true);
    LogSkip(1);
    if (FreeSkipLeft() && btnHome && btnHome->children().size() > 1)
        btnHome->children()[1]->SetActive(false);
}

void PopupLose::SkipStep() {
    const DataManager* data = DataManager::Instance;
    if (data && data->LevelCurrent == 0 && GameManager::Instance)
        GameManager::Instance->NextLevel();
    RemoteConfigManager::Log("popup_lose_click_replay");
    resultpopup::LoadGameplay();
}

void PopupLose::ButtonSkip() {
    if (isClick) return;
    isClick = true;
    engine::ObjectRef<PopupLose> self = this;
    if (FreeSkipLeft()) {
        LoadingScene::Intro(*this, [self] {
            if (PopupLose* live = self.Get()) live->SkipStep();
            RemoteConfigManager::Log("reward_skip_level_lose_done");
            RemoteConfigManager::LogReward(PlayedLevel(), "ingame_skip");
            engine::Runtime::Current().settings().SetInt(PlayerPrefManager::TutSkip, 1);
        });
        return;
    }
    LogSkip(2);
    auto skipped = [self] {
        PopupLose* live = self.Get();
        if (!live) return;  // the scene was left while the advert played
        RemoteConfigManager::Log("popup_lose_click_video_skip");
        RemoteConfigManager::Log("reward_skip_level_lose_click");
        LoadingScene::Intro(*live, [self] {
            if (PopupLose* p = self.Get()) p->SkipStep();
            RemoteConfigManager::Log("reward_skip_level_lose_done");
            RemoteConfigManager::LogReward(PlayedLevel(), "ingame_skip");
            LogSkip(4);
        });
    };
    resultpopup::RequestRewardedAd(
        skipped, [] { RemoteConfigManager::LogReward(PlayedLevel(), "ingame_skip_fail"); },
        [] { LogSkip(3); });
}

void PopupLose::ButtonReplay() {
    LoadingScene::Intro(*this, [] {
        RemoteConfigManager::Log("popup_lose_click_replay");
        resultpopup::LoadGameplay();
    });
}

}  // namespace game
