/*
 * Drives a row of three gold steps from two saved values: the count of steps taken and the time of
 * the last one. Update refreshes the button and countdown through UpdateTime, while UpdateItemCur
 * redraws the row. A claim goes through ClaimRwdsClick into StepAnimation, which stores the step
 * and its gold before it animates. During that time notClick is true, and it blocks further steps,
 * the start of a new row and closing.
 */
#include "game/economy/popup_reward_streal.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/popup_init.h"
#include "game/core/show.h"
#include "game/economy/button_reward_streal.h"
#include "game/economy/claim_time.h"
#include "game/economy/menu_turns.h"
#include "game/economy/result_popup_steps.h"
#include "game/economy/wallet.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

PlayerData* Player() {
    return DataManager::Instance ? &DataManager::Instance->playerData : nullptr;
}

int Level() {
    return Player() ? Player()->level : 1;
}

int Steps() {
    return Player() ? Player()->rewardStreal : 0;
}

void LogStreal(int step, int gold, int act) {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogRewardStreal(step, gold, act);
}

}  // namespace

void PopupRewardStreal::Start() {
    if (btnClaimVideo) rewarditem::SetUsable(btnClaimVideo, Steps() < kSteps);
}

void PopupRewardStreal::OnEnable() {
    UpdateTime();
    UpdateItemCur();
    RemoteConfigManager::Log("popup_reward_streal_open");
}

void PopupRewardStreal::Update() {
    UpdateTime();
}

bool PopupRewardStreal::CanStep() const {
    return !notClick && Steps() < kSteps;
}

void PopupRewardStreal::UpdateTime() {
    PlayerData* player = Player();
    // notClick keeps a new row from starting under a running animation. With 1 or 2 steps taken,
    // an open window leaves the count alone and the row goes on from there.
    if (!notClick && ButtonRewardStreal::CanClaim()) {
        if (player && player->rewardStreal >= kSteps) {
            // A day has passed since the third step: a new row begins.
            player->rewardStreal = 0;
            UpdateItemCur();
            DataManager::Instance->SavePlayerData();
        }
        if (txtTime) txtTime->gameObject()->SetActive(false);
        if (btnClaimVideo) {
            btnClaimVideo->gameObject()->SetActive(true);
            rewarditem::SetUsable(btnClaimVideo, true);
        }
        return;
    }
    if (txtTime) {
        txtTime->gameObject()->SetActive(true);
        txtTime->text = ButtonRewardStreal::TimeLeft();
    }
    // The countdown alone does not bar a step: after step 1 or 2 the button stays usable while the
    // time runs, and only a full row or a running animation disables it.
    rewarditem::SetUsable(btnClaimVideo, CanStep());
}

void PopupRewardStreal::UpdateItemCur() {
    // With one step taken, s is 1: step 0 shows its opened look, step 1 is lit by its line, and
    // steps 1 and 2 stay locked. With three taken no line is lit.
    const int s = Steps();
    for (int a = 0; a < int(listDailyReward.size()); ++a) {
        const ItemDaily& step = listDailyReward[std::size_t(a)];
        if (step.txtReward) step.txtReward->text = std::to_string(step.reward1);
        rewarditem::AimCoins(step);
        if (a < s) {
            Show(step.line, false);
            Show(step.coinEffect, false);
        }
        Show(step.line, a == s);
        // Steps taken show their opened look.
        Show(step.lockItem, a >= s);
        Show(step.unlockItem, a < s);
        Show(step.anim, a < s);
    }
}

void PopupRewardStreal::ClaimRewardX2() {
    if (!CanStep()) return;
    // The count is kept from the moment of the click, so the callback can tell whether it has
    // changed. With one step taken, n is 2: the click event ends in 1, the reward event in 2.
    const int taken = Steps();
    const int n = taken + 1;
    RemoteConfigManager::Log("popup_reward_streal_click_video_" + std::to_string(taken));
    RemoteConfigManager::Log("reward_streal_click");
    LogStreal(n, 0, 2);
    engine::ObjectRef<PopupRewardStreal> self = this;
    resultpopup::RequestRewardedAd(
        [self, taken, n] {
            PopupRewardStreal* live = self.Get();
            // One advert pays one step: not again when the step was taken meanwhile.
            if (!live || !live->CanStep() || Steps() != taken) return;
            live->ClaimRwdsClick(1);
            RemoteConfigManager::Log("reward_streal_done");
            RemoteConfigManager::LogReward(Level(), "reward_streal_" + std::to_string(n));
        },
        [n] { RemoteConfigManager::LogReward(Level(), "reward_streal_fail_" + std::to_string(n)); },
        [n] { LogStreal(n, 0, 3); });
}

void PopupRewardStreal::ClaimReward() {
    if (CanStep()) ClaimRwdsClick(1);
}

void PopupRewardStreal::ClaimRwdsClick(int m) {
    const int i = Steps();
    if (!Player() || i >= int(listDailyReward.size())) return;
    // Set before the routine starts, so a second claim is already refused by CanStep.
    notClick = true;
    if (ButtonRewardStreal::Instance) ButtonRewardStreal::Instance->canClaimed = false;
    StartRoutine(StepAnimation(i, m));
}

engine::Routine PopupRewardStreal::StepAnimation(int i, int m) {
    const ItemDaily& step = listDailyReward[std::size_t(i)];
    Show(step.line, false);
    // Both callers pass 1 for m, so the gold paid equals the figure in the row.
    const int g = m * step.reward1;
    // The step is counted with its gold, in the same save: a run cut short in the animation
    // neither loses the step nor pays it again.
    PlayerData* player = Player();
    player->rewardStreal = i + 1;
    ClaimTime::Store(PlayerPrefManager::TimeRewardStreal);
    Wallet::Credit(g, GoldShown::NoEffect);
    if (RemoteConfigManager::Instance)
        RemoteConfigManager::Instance->LogEventGold(Level(),
                                                    "in_video_streal_" + std::to_string(i + 1), g);
    LogStreal(i + 1, g, 4);
    // The button reads the new window at once, not a frame later.
    if (ButtonRewardStreal::Instance) ButtonRewardStreal::Instance->CheckTime();
    co_await engine::NextFrame();
    rewarditem::BurstCoins(step);
    co_await engine::WaitRealtime(kStepSeconds);
    // For i of 0 or 1 this reads entry i + 1, so the list needs all kSteps entries.
    if (i < kSteps - 1) Show(listDailyReward[std::size_t(i) + 1].line, true);
    // Has to be cleared before UpdateTime, which would otherwise treat the animation as still
    // running and leave the button disabled.
    notClick = false;
    if (Steps() >= kSteps) rewarditem::SetUsable(btnClaimVideo, false);
    UpdateTime();
    UpdateItemCur();
}

void PopupRewardStreal::ExitDialog() {
    if (notClick) return;
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
    menuturns::SetEffectOnScreen(false);
}

}  // namespace game
