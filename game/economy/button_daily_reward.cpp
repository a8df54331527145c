#include "game/economy/button_daily_reward.h"

#include "engine/core/object_ref.h"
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

bool ButtonDailyReward::CanClaim() {
    if (Instance) return Instance->ClaimableNow();
    return ClaimTime::Check(PlayerPrefManager::TimeDailyReward).canClaim;
}

engine::Routine ButtonDailyReward::AutoOpen() {
    engine::ObjectRef<ButtonDailyReward> self = this;
    if (!DataManager::Instance || DataManager::Instance->playerData.level < kAutoLevel) co_return;
    co_await engine::WaitUntil(menuturns::WinCelebrated);
    co_await engine::Wait(kAutoDelay);
    co_await engine::WaitUntil(menuturns::NoPopupOpen);
    // The button may be gone by now; the routine runs on the popup layer.
    if (!self.Get() || !self->ClaimableNow() || menuturns::EffectOnScreen() ||
        !PopupManager::Instance)
        co_return;
    PopupManager::Instance->SpawnPopup(PopupType::PopupDailyReward);
    menuturns::SetEffectOnScreen(true);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogRewardDaily(5, 0);
}

}  // namespace game
