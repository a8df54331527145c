#include "game/economy/popup_daily_reward.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "game/core/audio_manager.h"
#include "game/core/data_manager.h"
#include "game/core/popup_init.h"
#include "game/core/popup_manager.h"
#include "game/core/show.h"
#include "game/economy/button_daily_reward.h"
#include "game/economy/button_shop.h"
#include "game/economy/claim_time.h"
#include "game/economy/menu_turns.h"
#include "game/economy/popup_claim_skin.h"
#include "game/economy/result_popup_steps.h"
#include "game/economy/wallet.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

constexpr int kLastDay = 6;

PlayerData* Player() {
    return DataManager::Instance ? &DataManager::Instance->playerData : nullptr;
}

int Level() {
    return Player() ? Player()->level : 1;
}

void LogDaily(int act, int gold) {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogRewardDaily(act, gold);
}

bool Active(engine::GameObject* obj) {
    return obj && obj->activeSelf();
}

}  // namespace

const ItemDaily* PopupDailyReward::Day(int index) const {
    if (listDailyReward.empty()) return nullptr;
    index = std::clamp(index, 0, int(listDailyReward.size()) - 1);
    return &listDailyReward[std::size_t(index)];
}

void PopupDailyReward::OnEnable() {
    UpdateTime();
    UpdateItemCur();
    if (Active(btnClaimVideo)) StartRoutine(ShowNormalClaim());
    RemoteConfigManager::Log("popup_daily_open");
}

void PopupDailyReward::Update() {
    UpdateTime();
}

engine::Routine PopupDailyReward::ShowNormalClaim() {
    co_await engine::WaitRealtime(kNormalButtonDelay);
    // From here the popup is left by claiming.
    if (!notClick && ButtonDailyReward::CanClaim()) Show(btnClaimNormal, true);
    UpdateTime();
}

void PopupDailyReward::UpdateTime() {
    PlayerData* player = Player();
    if (!notClick && ButtonDailyReward::CanClaim()) {
        if (txtTime) txtTime->gameObject()->SetActive(false);
        Show(btnClaimVideo, true);
        if (player && player->dailyRwdsCur > kLastDay) {
            // The week is complete: the next claim is day 1 again.
            player->dailyRwdsCur = 0;
            DataManager::Instance->SavePlayerData();
            UpdateItemCur();
        }
    } else {
        if (txtTime) {
            txtTime->gameObject()->SetActive(!notClick);
            txtTime->text = std::string(kWaitHeading) +
                            (ButtonDailyReward::Instance
                                 ? ButtonDailyReward::Instance->TimeLeftNow()
                                 : ClaimTime::Check(PlayerPrefManager::TimeDailyReward).timeLeft);
        }
        Show(btnClaimVideo, false);
        Show(btnClaimNormal, false);
    }
    Show(btnX, !Active(btnClaimNormal));
}

void PopupDailyReward::UpdateItemCur() {
    const int c = Player() ? Player()->dailyRwdsCur : 0;
    for (int a = 0; a < int(listDailyReward.size()); ++a) {
        const ItemDaily& day = listDailyReward[std::size_t(a)];
        if (day.txtReward) day.txtReward->text = std::to_string(day.reward1);
        rewarditem::AimCoins(day);
        if (a < c) {
            Show(day.lockItem, false);
            Show(day.line, false);
            Show(day.unlockItem, true);
            rewarditem::PlayPass(day);
            if (day.txtReward) day.txtReward->gameObject()->SetActive(true);
            Show(day.coinEffect, false);
        } else if (a == c) {
            Show(day.line, true);
            Show(day.lockItem, true);
            Show(day.unlockItem, false);
        } else {
            Show(day.lockItem, true);
            Show(day.unlockItem, false);
            Show(day.line, false);
        }
    }
}

void PopupDailyReward::ClaimReward() {
    if (notClick || !ButtonDailyReward::CanClaim()) return;
    ClaimRwdsClick(1);
    RemoteConfigManager::Log("reward_daily");
}

void PopupDailyReward::ClaimRewardX2() {
    if (notClick || !ButtonDailyReward::CanClaim()) return;
    RemoteConfigManager::Log("popup_daily_click_video");
    LogDaily(2, 0);
    engine::ObjectRef<PopupDailyReward> self = this;
    resultpopup::RequestRewardedAd(
        [self] {
            PopupDailyReward* live = self.Get();
            // A day claimed meanwhile (or the popup gone) is not paid a second time.
            if (!live || live->notClick || !ButtonDailyReward::CanClaim()) return;
            live->ClaimRwdsClick(2);
            RemoteConfigManager::Log("popup_daily_click_video_done");
            RemoteConfigManager::LogReward(Level(), "daily");
        },
        [] { RemoteConfigManager::LogReward(Level(), "daily_fail"); }, [] { LogDaily(3, 0); });
}

void PopupDailyReward::ClaimRwdsClick(int m) {
    PlayerData* player = Player();
    const ItemDaily* day = player ? Day(player->dailyRwdsCur) : nullptr;
    if (!day) return;
    if (ButtonDailyReward::Instance) ButtonDailyReward::Instance->canClaimed = false;
    notClick = true;
    Show(btnClaimVideo, false);
    Show(btnClaimNormal, false);
    const int d = std::min(player->dailyRwdsCur, kLastDay);
    StartRoutine(ClaimAnimation(d));

    const int g = m * day->reward1;
    Wallet::Credit(g, GoldShown::NoEffect);
    if (RemoteConfigManager::Instance)
        RemoteConfigManager::Instance->LogEventGold(player->level, "in_daily_reward", g);
    if (LogEventFirebase::Instance) {
        if (m == 1)
            LogEventFirebase::Instance->LogClaimDaily(day->reward1);
        else
            LogEventFirebase::Instance->LogRewardDaily(4, g);
    }
    ClaimTime::Store(PlayerPrefManager::TimeDailyReward);
    notClaim = true;
    player->dailyRwdsCur = d + 1;
    DataManager::Instance->SavePlayerData();
    UpdateTime();
}

engine::Routine PopupDailyReward::ClaimAnimation(int d) {
    const ItemDaily& day = listDailyReward[std::size_t(d)];
    Show(day.line, false);
    Show(day.lockItem, false);
    Show(day.unlockItem, true);
    Show(day.anim, true);
    const bool lastDay = d == kLastDay;
    if (!lastDay) {
        co_await engine::WaitRealtime(0.667f);
        rewarditem::BurstCoins(day);
        co_await engine::WaitRealtime(1.5f);
    } else {
        co_await engine::WaitRealtime(2);
        rewarditem::BurstCoins(day);
    }
    if (day.txtReward) day.txtReward->gameObject()->SetActive(true);
    rewarditem::PlayPass(day);
    Show(listDailyReward[lastDay ? 0 : std::size_t(d) + 1].line, true);

    bool skinOpened = false;
    if (day.reward2 > 0 && DataManager::Instance && DataManager::Instance->GetIdPlayer() != 0) {
        co_await engine::WaitRealtime(lastDay ? 2.0f : 1.0f);
        if (PopupManager::Instance) {
            engine::GameObject* obj =
                PopupManager::Instance->SpawnPopupResult(PopupType::PopupClaimSkin);
            if (auto* skin = obj ? obj->GetComponent<PopupClaimSkin>() : nullptr) {
                skin->claimFree = true;
                skinOpened = true;
            }
            if (AudioManager::Instance)
                AudioManager::Instance->Play(AudioManager::Instance->UnlockSkin);
        }
    }
    notClick = false;
    co_await engine::WaitRealtime(1);
    if (skinOpened) {
        // The skin claim carries the menu's turn on; its close goes on to what comes next.
        if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
    } else {
        ExitDialog();
    }
}

void PopupDailyReward::ExitDialog() {
    if (notClick) return;
    if (ButtonShop::CanClaim() && PopupManager::Instance)
        PopupManager::Instance->SpawnPopup(PopupType::PopupShop);
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
    menuturns::SetEffectOnScreen(false);
}

}  // namespace game
