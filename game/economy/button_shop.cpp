#include "game/economy/button_shop.h"

#include "game/core/data_manager.h"
#include "game/core/popup_manager.h"
#include "game/economy/claim_time.h"
#include "game/economy/menu_turns.h"
#include "game/services/log_event_firebase.h"

namespace game {

void ButtonShop::Awake() {
    Instance = this;
}

void ButtonShop::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ButtonShop::Start() {
    if (Shown()) CheckTime();
    StartRoutine(AutoOpen());
}

bool ButtonShop::CanClaim() {
    if (Instance) return Instance->canClaimed;
    return ClaimTime::Check(PlayerPrefManager::TimeGoldClaim).canClaim;
}

std::string ButtonShop::TimeLeft() {
    if (Instance) return Instance->strTime;
    return ClaimTime::Check(PlayerPrefManager::TimeGoldClaim).timeLeft;
}

engine::Routine ButtonShop::AutoOpen() {
    if (!DataManager::Instance || DataManager::Instance->playerData.level < kAutoLevel) co_return;
    co_await engine::WaitUntil(menuturns::WinCelebrated);
    co_await engine::Wait(kAutoDelay);
    co_await engine::WaitUntil(menuturns::NoPopupOpen);
    if (!canClaimed || menuturns::EffectOnScreen() || !PopupManager::Instance) co_return;
    PopupManager::Instance->SpawnPopup(PopupType::PopupShop);
    menuturns::SetEffectOnScreen(true);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogShop(0, 5);
}

}  // namespace game
