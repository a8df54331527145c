/*
 * Ties the daily reward button to its stored claim time, its auto-open rule and its log event, and
 * answers whether a day can be claimed even where no button exists.
 */
#include "game/economy/button_daily_reward.h"

#include "game/core/popup_manager.h"
#include "game/economy/claim_time.h"
#include "game/services/log_event_firebase.h"

namespace game {

void ButtonDailyReward::Awake() {
    Instance = this;
}

void ButtonDailyReward::OnDestroy() {
    // A newer button may have taken Instance by now, and its pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

bool ButtonDailyReward::CanClaim() {
    if (Instance) return Instance->ClaimableNow();
    return ClaimTime::Check(PlayerPrefManager::TimeDailyReward).canClaim;
}

ButtonDailyReward::AutoOpenRule ButtonDailyReward::Rule() const {
    return {kAutoLevel, false, kAutoDelay, true, PopupType::PopupDailyReward};
}

void ButtonDailyReward::AutoOpened() {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogRewardDaily(5, 0);
}

}  // namespace game
