/*
 * Runs the menu scene from waking until play is tapped. Awake publishes the instance and starts
 * SkinClaim, which waits until the menu is quiet before it offers a skin; Start dresses the play
 * button for the level reached and plays the loading outro. The popup buttons go through the popup
 * manager, while play runs the loading intro and changes scene when that calls back. Manager
 * instances are tested for null before use, so the menu still runs where one is absent.
 */
#include "game/home/menu_manager.h"

#include <algorithm>

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/resources/resources.h"
#include "engine/settings/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/audio_manager.h"
#include "game/core/data_manager.h"
#include "game/core/loading_scene.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/home/menu_gold.h"
#include "game/home/menu_links.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

engine::Settings& Store() {
    return engine::Runtime::Current().settings();
}

void Spawn(PopupType type) {
    if (PopupManager::Instance) PopupManager::Instance->SpawnPopup(type);
}

}  // namespace

void MenuManager::Awake() {
    Instance = this;
    if (Store().GetInt(PlayerPrefManager::First_Open) == 0 && introWorldMap)
        introWorldMap->SetActive(true);
    const int chapter = Store().GetInt(PlayerPrefManager::ChapterUnlock);
    DataManager* data = DataManager::Instance;
    // Chapter 0 is left alone, and the size check keeps a saved chapter number beyond the table
    // from reading past its end.
    if (chapter > 0 && data && chapter < int(data->listChapterData.size()) && pieces) {
        // The wins that finish a chapter's third and sixth level give no piece.
        const int won = data->listChapterData[chapter].level;
        if (won == 3 || won == 6) pieces->SetActive(false);
    }
    StartRoutine(SkinClaim());
}

void MenuManager::Start() {
    SetLevelhard();
    if (LoadingScene::Instance) StartRoutine(LoadingScene::Instance->LoadingOutro(nullptr));
    if (DataManager::Instance) DataManager::Instance->LevelCurrent = 0;
}

void MenuManager::OnDestroy() {
    // If another menu has already woken and taken Instance, this one's end must not clear it.
    if (Instance == this) Instance = nullptr;
}

// With levelhard {5, 9} and level 5, the hard sprite and txtPlayHard show "LEVEL 5" and txtPlay is
// hidden; at level 6 it is the other way round. Without a data manager the level counts as 1.
void MenuManager::SetLevelhard() {
    DataManager* data = DataManager::Instance;
    const int level = data ? data->playerData.level : 1;
    const bool hard = std::find(levelhard.begin(), levelhard.end(), level) != levelhard.end();
    if (btnPlay) btnPlay->sprite = hard ? sprHardPlay : sprNormalPlay;
    engine::Text* shown = hard ? txtPlayHard : txtPlay;
    engine::Text* other = hard ? txtPlay : txtPlayHard;
    if (shown) {
        shown->gameObject()->SetActive(true);
        shown->text = "LEVEL " + std::to_string(level);
    }
    if (other) other->gameObject()->SetActive(false);
    if (data) data->isLevelHard = hard;
}

engine::Routine MenuManager::ShowHand() {
    DataManager* data = DataManager::Instance;
    if (!data || data->playerData.level != 2) co_return;
    // The hand can be destroyed during the 3 s wait, so it is looked up again through the
    // reference afterwards.
    engine::ObjectRef<engine::GameObject> shown = hand;
    co_await engine::Wait(kHandDelay);
    if (engine::GameObject* h = shown.Get()) h->SetActive(true);
}

engine::Routine MenuManager::SkinClaim() {
    // The waits are passed in turn: win over, short delay, no tutorial, no popup. The popup test
    // comes last so that it holds when the claim opens. Without a popup manager that wait ends at
    // once and the null check below stops the routine.
    co_await engine::WaitUntil([] { return !DataManager::isWin; });
    co_await engine::Wait(kSkinClaimDelay);
    co_await engine::WaitUntil([] { return !MenuLinks::TutRunning(); });
    co_await engine::WaitUntil(
        [] { return !PopupManager::Instance || PopupManager::Instance->statePP == 0; });
    DataManager* data = DataManager::Instance;
    PopupManager* popups = PopupManager::Instance;
    if (!data || !popups) co_return;
    const int level = data->playerData.level;
    // Levels 5, 10 and 15 go on; level 12 leaves a remainder of 2 and ends here.
    if (level % 5 != 0) co_return;
    const std::string path =
        std::string(PopupManager::kResourcePrefix) + PopupTypeName(PopupType::PopupClaimSkin);
    // A build without the skin claim has nothing to open.
    if (!engine::Resources::Has(path)) co_return;
    const bool free = level == 5 && Store().GetInt(PlayerPrefManager::ClaimSkin) == 0;
    engine::GameObject* popup = popups->SpawnPopupResult(PopupType::PopupClaimSkin);
    if (!popup) co_return;
    // The popup must exist first, since the hook marks that very object as the free claim.
    if (free && MenuLinks::ClaimSkinFree) MenuLinks::ClaimSkinFree(popup);
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Instance->UnlockSkin);
    if (free) isEffectDone = true;
}

void MenuManager::ButtonPlay() {
    // Nothing in this class sets isClick back, so further taps during the loading intro cannot
    // start a second scene change.
    if (isClick) return;
    isClick = true;
    engine::ObjectRef<MenuManager> self = this;
    LoadingScene::Intro(*this, [self] {
        if (MenuManager* live = self.Get()) live->SceneGameplay();
    });
}

void MenuManager::SceneGameplay() {
    if (DataManager::Instance) DataManager::Instance->LoadSceneGamePlay();
}

void MenuManager::ButtonSetting() {
    Spawn(PopupType::PopupSetting);
}

void MenuManager::ButtonLevel() {
    Spawn(PopupType::PopupLevelSelect);
}

void MenuManager::ButtonShop() {
    RemoteConfigManager::Log("popup_shop_click");
    Spawn(PopupType::PopupShop);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogShop(0, 1);
}

void MenuManager::ButtonDailyRewards() {
    RemoteConfigManager::Log("popup_daily_click");
    Spawn(PopupType::PopupDailyReward);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogRewardDaily(1, 0);
}

void MenuManager::ButtonsPieceMode() {
    Spawn(PopupType::PopupPieceCollection);
}

void MenuManager::ButtonVideoGold() {
    CreditMenuGold(kVideoGold, true);
}

}  // namespace game
