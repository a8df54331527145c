#include "game/economy/button_reward_streal.h"

#include "engine/core/object_ref.h"
#include "game/core/data_manager.h"
#include "game/core/popup_manager.h"
#include "game/economy/claim_time.h"
#include "game/economy/menu_turns.h"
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

engine::Routine ButtonRewardStreal::AutoOpen() {
    engine::ObjectRef<ButtonRewardStreal> self = this;
    if (!DataManager::Instance || DataManager::Instance->playerData.level != kAutoLevel) co_return;
    co_await engine::WaitUntil(menuturns::WinCelebrated);
    co_await engine::Wait(kAutoDelay);
    // The button may be gone by now; the routine runs on the popup layer.
    if (!self.Get() || !self->ClaimableNow() || menuturns::EffectOnScreen() ||
        !PopupManager::Instance)
        co_return;
    PopupManager::Instance->SpawnPopup(PopupType::PopupRewardStreal);
    menuturns::SetEffectOnScreen(true);
    LogStreal(5);
}

}  // namespace game
