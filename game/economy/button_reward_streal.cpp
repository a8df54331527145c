#include "game/economy/button_reward_streal.h"

#include "game/core/popup_manager.h"
#include "game/economy/claim_time.h"
#include "game/services/log_event_firebase.h"

namespace game {

namespace {

void LogStreal(int act) {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogRewardStreal(0, 0, act);
}

}  // namespace

void ButtonRewardStreal::Awake() {
    Instance = this;
}

void ButtonRewardStreal::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ButtonRewardStreal::ShowPopup() {
    if (PopupManager::Instance) PopupManager::Instance->SpawnPopup(PopupType::PopupRewardStreal);
    LogStreal(1);
}

bool ButtonRewardStreal::CanClaim() {
    if (Instance) return Instance->ClaimableNow();
    return ClaimTime::Check(PlayerPrefManager::TimeRewardStreal).canClaim;
}

std::string ButtonRewardStreal::TimeLeft() {
    if (Instance) return Instance->TimeLeftNow();
    const ClaimCheck check = ClaimTime::Check(PlayerPrefManager::TimeRewardStreal);
    return check.canClaim ? std::string() : kHeading + check.timeLeft;
}

ButtonRewardStreal::AutoOpenRule ButtonRewardStreal::Rule() const {
    return {kAutoLevel, true, kAutoDelay, false, PopupType::PopupRewardStreal};
}

void ButtonRewardStreal::AutoOpened() {
    LogStreal(5);
}

}  // namespace game
