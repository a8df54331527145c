/*
 * Turns a failed purchase into two ways on: the shop, or an advert that pays gold. Open spawns the
 * popup and writes the shortfall into it; ClaimVideo passes the advert three callbacks, and the
 * paying one leads to RewardDone, which credits the gold, plays the coins and schedules SetOnBtnX.
 * The paying callback and the delayed close hold an ObjectRef instead of a raw pointer, since the
 * popup may be destroyed before they run.
 */
#include "game/economy/popup_out_of_gold.h"

#include "engine/core/object_ref.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/popup_init.h"
#include "game/core/popup_manager.h"
#include "game/economy/button_gold.h"
#include "game/economy/result_popup_steps.h"
#include "game/economy/wallet.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

void LogAct(int act) {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogRewardBuildingGold(act);
}

// Without a DataManager the shop counts as locked.
bool ShopOpen() {
    return DataManager::Instance &&
           DataManager::Instance->playerData.level >= PopupOutOfGold::kShopLevel;
}

}  // namespace

void PopupOutOfGold::OnEnable() {
    const bool open = ShopOpen();
    if (btnShop) btnShop->SetActive(open);
    if (btnShopLocked) btnShopLocked->SetActive(!open);
}

void PopupOutOfGold::Start() {
    LogAct(1);
}

std::string PopupOutOfGold::MissingText(int gold) {
    return "You are missing " + std::to_string(gold) + " gold";
}

void PopupOutOfGold::SetData(int gold) {
    if (txtGold) txtGold->text = MissingText(gold);
}

PopupOutOfGold* PopupOutOfGold::Open(int cost) {
    if (!PopupManager::Instance) return nullptr;
    engine::GameObject* obj = PopupManager::Instance->SpawnPopupResult(PopupType::PopupOutOfGold);
    auto* popup = obj ? obj->GetComponent<PopupOutOfGold>() : nullptr;
    // A cost of 500 against a balance of 320 gives 180. The figure is worked out once here, so
    // gold earned while the popup is open does not change the text.
    if (popup) popup->SetData(cost - Wallet::Balance());
    return popup;
}

void PopupOutOfGold::PopupShop() {
    // Tests the level again, so a call below level 8 opens nothing, whichever button made it.
    if (!ShopOpen() || !PopupManager::Instance) return;
    PopupManager::Instance->SpawnPopup(PopupType::PopupShop);
}

void PopupOutOfGold::ClaimVideo() {
    RemoteConfigManager::Log("reward_outofgold_click");
    LogAct(2);
    engine::ObjectRef<PopupOutOfGold> self = this;
    resultpopup::RequestRewardedAd(
        [self] {
            // Paid even when the popup is gone by now: the advert was watched.
            if (PopupOutOfGold* live = self.Get())
                live->RewardDone();
            else
                Wallet::Credit(kRewardGold, GoldShown::NoEffect);
            RemoteConfigManager::Log("reward_outofgold_done");
            LogAct(4);
        },
        [] { RemoteConfigManager::Log("reward_outofgold_fail"); }, [] { LogAct(3); });
}

void PopupOutOfGold::RewardDone() {
    if (btnX) btnX->SetActive(false);
    if (effect) {
        effect->SetActive(true);
        const auto& children = effect->children();
        engine::GameObject* coins = children.empty() ? nullptr : children.front();
        if (auto* particles = coins ? coins->GetComponent<engine::ParticleSystem>() : nullptr) {
            if (ButtonGold::Instance && ButtonGold::Instance->iconGold)
                particles->target = ButtonGold::Instance->iconGold;
            particles->Play();
        }
    }
    // Credited before the closing delay, so leaving the scene during those 2 s loses no gold.
    Wallet::Credit(kRewardGold, GoldShown::NoEffect);
    engine::ObjectRef<PopupOutOfGold> self = this;
    engine::DelayedCall(gameObject(), kCloseSeconds, [self] {
        if (PopupOutOfGold* live = self.Get()) live->SetOnBtnX();
    });
}

// Closes the popup and reverses RewardDone's switches, so the close button is back and the coins
// are off.
void PopupOutOfGold::SetOnBtnX() {
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
    if (btnX) btnX->SetActive(true);
    if (effect) effect->SetActive(false);
}

}  // namespace game
