#include "game/economy/button_daily_reward.h"

#include "game/core/data_manager.h"
#include "game/core/popup_manager.h"
#include "game/economy/claim_time.h"
#include "game/economy/menu_turns.h"
#include "game/services/log_event_firebase.h"

namespace game {

void ButtonDailyReward::Awake() {
    Instance = this;
}

void ButtonDailyReward::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ButtonDailyReward::Start() {
    if (Shown()) CheckTime();
    StartRoutine(AutoOpen());
}

bool ButtonDailyReward::CanClaim() {
    if (Instance) return Instance->canClaimed;
    return ClaimTime::Check(PlayerPrefManager::TimeDailyReward).canClaim;
}

engine::Routine ButtonDailyReward::AutoOpen() {
    if (!DataManager::Instance || DataManager::Instance->playerData.level < kAutoLevel) co_return;
    co_await engine::WaitUntil(menuturns::WinCelebrated);
    co_await engine::Wait(kAutoDelay);
    co_await engine::WaitUntil(menuturns::NoPopupOpen);
    if (!canClaimed || menuturns::EffectOnScreen() || !PopupManager::Instance) co_return;
    PopupManager::Instance->SpawnPopup(PopupType::PopupDailyReward);
    menuturns::SetEffectOnScreen(true);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogRewardDaily(5, 0);
}

}  // namespace game
