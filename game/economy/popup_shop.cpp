/*
 * Hands out free gold and keeps its button in step with the waiting time that ButtonShop reports.
 * Refresh runs each frame and picks either the claim label or the time left; FreeGoldClick
 * credits, stores the claim time, has ButtonShop check it again and only then refreshes.
 */
#include "game/economy/popup_shop.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_init.h"
#include "game/economy/button_daily_reward.h"
#include "game/economy/button_shop.h"
#include "game/economy/claim_time.h"
#include "game/economy/menu_turns.h"
#include "game/economy/reward_content.h"
#include "game/economy/reward_item.h"
#include "game/economy/wallet.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

void PopupShop::Awake() {
    Instance = this;
}

void PopupShop::OnDestroy() {
    // A newer popup may have taken Instance already; it then keeps it.
    if (Instance == this) Instance = nullptr;
}

void PopupShop::OnEnable() {
    RemoteConfigManager::Log("popup_shop_open");
}

void PopupShop::Start() {
    Refresh();
}

void PopupShop::Update() {
    Refresh();
}

void PopupShop::Refresh() {
    if (!notClaim && ButtonShop::CanClaim()) {
        rewarditem::SetUsable(btnClaim, true);
        if (txtGoldFree) txtGoldFree->text = kClaimLabel;
        return;
    }
    // A new window first clears the flag while the button still shows the wait; the next Refresh
    // then opens it.
    if (ButtonShop::CanClaim()) notClaim = false;
    if (txtGoldFree) txtGoldFree->text = ButtonShop::TimeLeft();
    rewarditem::SetUsable(btnClaim, false);
}

void PopupShop::FreeGoldClick() {
    if (notClaim || !ButtonShop::CanClaim()) return;
    // Read once, so the sum credited and the sums logged agree.
    const int gold = Rewards().shopFreeGold;
    Wallet::Credit(gold, GoldShown::Effect);
    ClaimTime::Store(PlayerPrefManager::TimeGoldClaim);
    // Bars a second claim until a Refresh finds the window open again.
    notClaim = true;
    // The button reads the new wait at once, so the label shows it in this frame.
    if (ButtonShop::Instance) ButtonShop::Instance->CheckTime();
    Refresh();
    RemoteConfigManager::Log("popup_shop_claim_gold");
    const int level = DataManager::Instance ? DataManager::Instance->playerData.level : 1;
    if (RemoteConfigManager::Instance)
        RemoteConfigManager::Instance->LogEventGold(level, "in_shop", gold);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogShop(gold, 2);
}

void PopupShop::ExitDialog() {
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
    if (!ButtonDailyReward::CanClaim()) menuturns::SetEffectOnScreen(false);
}

}  // namespace game
