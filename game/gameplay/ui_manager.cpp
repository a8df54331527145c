#include "game/gameplay/ui_manager.h"

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/data_manager.h"
#include "game/core/loading_scene.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/economy/result_popup_steps.h"
#include "game/gameplay/game_manager.h"
#include "game/levels/level_variant_builder.h"
#include "game/scenes.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

engine::Settings& Store() {
    return engine::Runtime::Current().settings();
}

bool FreeSkipLeft() {
    return Store().GetInt(PlayerPrefManager::TutSkip) == 0;
}

void LogSkip(int act) {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogIngameSkip(act);
}

// The level the scene is about to show: one picked from the level list, else the one reached.
int ShownLevel() {
    const DataManager* data = DataManager::Instance;
    if (!data) return 0;
    return data->LevelCurrent != 0 ? data->LevelCurrent : data->playerData.level;
}

bool ReplayingEarlierLevel() {
    return DataManager::Instance && DataManager::Instance->LevelCurrent != 0;
}

}  // namespace

void UIManager::Awake() {
    Instance = this;
    // Each chapter's levels stand on its own picture, a level played again from the list too;
    // without a record of the level the authored picture stays.
    const int level = ShownLevel();
    if (!background || level < 1) return;
    const int chapter = ChapterOfLevel(level);
    if (chapter >= 0 && std::size_t(chapter) < backgrounds.size())
        background->sprite = backgrounds[std::size_t(chapter)];
}

void UIManager::Start() {
    if (FreeSkipLeft()) ShowBadge(false);
    // Every level opens on the clouds parting.
    if (LoadingScene::Instance) StartRoutine(LoadingScene::Instance->LoadingOutro({}));
    if (Store().GetInt(PlayerPrefManager::First_Open) == 0) {
        // The bar waits for the world map's introduction.
        if (topUI) topUI->SetActive(false);
        if (RemoteConfigManager::Instance && DataManager::Instance)
            RemoteConfigManager::Instance->SetUserLevel(DataManager::Instance->playerData.level);
    }
    StartRoutine(ShowTutSkip());
}

void UIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIManager::ShowBadge(bool shown) {
    if (buttonSkip && !buttonSkip->children().empty()) buttonSkip->children()[0]->SetActive(shown);
}

engine::Routine UIManager::ShowTutSkip() {
    if (Store().GetInt(PlayerPrefManager::TutSkip) == 1) co_return;
    co_await engine::WaitUntil([] { return countLose >= kTutSkipLosses; });
    isTutRunning = true;
    ShowBadge(false);
    co_await engine::Wait(kTutSkipDelay);
    if (tutSkip) tutSkip->SetActive(true);
    if (!buttonSkip) co_return;
    // Hidden with the top bar, the button would leave the overlay without a way out: it is
    // lifted out of the bar onto the interface's own canvas, where it stays.
    if (topUI && !topUI->activeSelf() && topUI->transform.parent())
        buttonSkip->transform.SetParent(topUI->transform.parent(), true);
    buttonSkip->SetActive(true);
    AddCanvas(buttonSkip, kSkipOverTutOrder);
    if (auto* button = buttonSkip->GetComponent<engine::Button>()) {
        engine::ObjectRef<UIManager> self = this;
        button->onClick.AddListener([self] {
            if (UIManager* live = self.Get()) live->EndTutSkip();
        });
    }
}

void UIManager::EndTutSkip() {
    if (!isTutRunning) return;
    if (auto* canvas = buttonSkip ? buttonSkip->GetComponent<engine::Canvas>() : nullptr)
        canvas->sortingOrder = kSkipRestOrder;
    if (tutSkip) tutSkip->SetActive(false);
    Store().SetInt(PlayerPrefManager::TutSkip, 1);
    isTutRunning = false;
}

void UIManager::AddCanvas(engine::GameObject* obj, int order) {
    if (!obj) return;
    auto* canvas = obj->GetComponent<engine::Canvas>();
    if (!canvas) canvas = obj->AddComponent<engine::Canvas>();
    canvas->enabled = true;
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    auto* raycaster = obj->GetComponent<engine::GraphicRaycaster>();
    if (!raycaster) raycaster = obj->AddComponent<engine::GraphicRaycaster>();
    raycaster->enabled = true;
}

void UIManager::SkipToVictory() {
    GameManager* level = GameManager::Instance;
    if (level) {
        if (!ReplayingEarlierLevel()) level->NextLevel();
        // Characters still walking must not end the level a second time under the popup.
        level->FixOutcome();
    }
    if (PopupManager::Instance) PopupManager::Instance->SpawnPopup(PopupType::PopupVictory);
}

void UIManager::ButtoSkip() {
    // Once the level has ended its own popup is the way on; the tutorial is the exception, as
    // it replaces the lose popup.
    const GameManager* level = GameManager::Instance;
    if (level && level->isLevelOver() && !isTutRunning) return;
    if (isClick || isLeaving_) return;
    isClick = true;
    if (isTutRunning || FreeSkipLeft()) {
        SkipToVictory();
        Store().SetInt(PlayerPrefManager::TutSkip, 1);
        return;
    }
    LogSkip(2);
    RemoteConfigManager::Log("reward_skip_level_click");
    engine::ObjectRef<UIManager> self = this;
    resultpopup::RequestRewardedAd(
        [self] {
            UIManager* live = self.Get();
            if (!live) return;  // the scene was left while the advert played
            live->SkipToVictory();
            RemoteConfigManager::Log("reward_skip_level_done");
            LogSkip(4);
            Store().SetInt(PlayerPrefManager::TutSkip, 1);
        },
        [] { RemoteConfigManager::Log("reward_skip_level_fail"); }, [] { LogSkip(3); });
}

void UIManager::ButtonHome() {
    if (isLeaving_) return;
    isLeaving_ = true;
    engine::ObjectRef<UIManager> self = this;
    LoadingScene::Intro(*this, [self] {
        if (UIManager* live = self.Get()) live->SceneMenu();
    });
}

void UIManager::ButtoReplay() {
    if (isLeaving_) return;
    isLeaving_ = true;
    engine::ObjectRef<UIManager> self = this;
    LoadingScene::Intro(*this, [self] {
        if (UIManager* live = self.Get()) live->SceneGameplay();
    });
}

void UIManager::ButtonBrush() {
    // The brush chooser; without its template (a build without the cosmetics) the button rests.
    const std::string path =
        std::string(PopupManager::kResourcePrefix) + PopupTypeName(PopupType::PopupBrush);
    if (!engine::Resources::Has(path) || !PopupManager::Instance) return;
    PopupManager::Instance->SpawnPopup(PopupType::PopupBrush);
}

void UIManager::SceneMenu() {
    LoadMenuScene();
}

void UIManager::SceneGameplay() {
    resultpopup::LoadGameplay();
}

}  // namespace game
