#include "game/economy/button_shop.h"

#include "game/core/popup_manager.h"
#include "game/economy/claim_time.h"
#include "game/services/log_event_firebase.h"

namespace game {

void ButtonShop::Awake() {
    Instance = this;
}

void ButtonShop::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool ButtonShop::CanClaim() {
    if (Instance) return Instance->ClaimableNow();
    return ClaimTime::Check(PlayerPrefManager::TimeGoldClaim).canClaim;
}

std::string ButtonShop::TimeLeft() {
    if (Instance) return Instance->TimeLeftNow();
    return ClaimTime::Check(PlayerPrefManager::TimeGoldClaim).timeLeft;
}

ButtonShop::AutoOpenRule ButtonShop::Rule() const {
    return {kAutoLevel, false, kAutoDelay, true, PopupType::PopupShop};
}

void ButtonShop::AutoOpened() {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogShop(0, 5);
}

}  // namespace game
