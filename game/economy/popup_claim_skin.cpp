#include "game/economy/popup_claim_skin.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/render/skeleton_animation.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/animation_names.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_init.h"
#include "game/core/popup_manager.h"
#include "game/core/show.h"
#include "game/economy/button_daily_reward.h"
#include "game/economy/button_shop.h"
#include "game/economy/menu_turns.h"
#include "game/economy/result_popup_steps.h"
#include "game/home/menu_links.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

void Play(engine::GameObject* obj, const char* animation, bool loop) {
    if (auto* skeleton = obj ? obj->GetComponent<engine::SkeletonAnimation>() : nullptr)
        skeleton->SetAnimation(0, animation, loop);
}

// A button's pop: up to 1.1, back to 1 with the shake, after `delay`.
void Pop(engine::GameObject* obj, float delay) {
    if (!obj) return;
    obj->SetActive(true);
    engine::ObjectRef<engine::GameObject> ref = obj;
    engine::Tween::Scale(obj->transform, 1.1f, 0.2f)
        .SetDelay(delay)
        .SetUnscaled()
        .OnComplete([ref] {
            if (engine::GameObject* live = ref.Get())
                engine::Tween::Scale(live->transform, 1.0f, 0.2f)
                    .SetEase(engine::Ease::Shake)
                    .SetUnscaled();
        });
}

int Level() {
    return DataManager::Instance ? DataManager::Instance->playerData.level : 1;
}

void LogClaim(int skin, int act) {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogClaimSkin(skin, act);
}

}  // namespace

void PopupClaimSkin::Awake() {
    Instance = this;
    // The menu's automatic offer marks its free claim through this.
    MenuLinks::ClaimSkinFree = [](engine::GameObject* popup) {
        if (auto* claim = popup ? popup->GetComponent<PopupClaimSkin>() : nullptr)
            claim->claimFree = true;
    };
}

void PopupClaimSkin::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    MenuLinks::ClaimSkinFree = nullptr;
}

std::string PopupClaimSkin::HeadSprite(int skin) {
    return skin <= 0 ? "girl_head" : "girl_skin" + std::to_string(skin) + "_head";
}

void PopupClaimSkin::ChangeSkin(const std::string& name) {
    if (auto* skeleton =
            animPlayer ? animPlayer->GetComponent<engine::SkeletonAnimation>() : nullptr) {
        skeleton->SetSkin(name);
        skeleton->SetSlotsToSetupPose();
    }
    if (imgPlayer) imgPlayer->sprite = HeadSprite(id);
}

void PopupClaimSkin::OnEnable() {
    claiming_ = false;
    StartRoutine(Reveal());
}

engine::Routine PopupClaimSkin::Reveal() {
    Show(animPlayer, false);
    if (halo) Show(halo, false);
    for (engine::GameObject* b : {btnClaimVideo, btnLoseIt, btnClaimFree})
        if (b) b->transform.localScale = {0, 0, 0};
    co_await engine::WaitRealtime(0.3f);
    Show(animGift, true);
    Play(animGift, "start", false);
    co_await engine::WaitRealtime(0.5f);
    Play(animGift, "IDLE2", true);
    if (claimFree) {
        Show(btnClaimVideo, false);
        Show(btnLoseIt, false);
        Pop(btnClaimFree, 1);
    } else {
        Show(btnClaimFree, false);
        if (btnLoseIt)
            if (auto* label = btnLoseIt->GetComponentInChildren<engine::Text>(true))
                label->text = "No, Thanks";
        Pop(btnClaimVideo, 1);
        Pop(btnLoseIt, 0.5f);
    }
    id = idDefault != 0 ? idDefault
                        : (DataManager::Instance ? DataManager::Instance->GetIdPlayer() : 0);
    ChangeSkin(AnimationNames::GirlSkinName(id));
    RemoteConfigManager::Log("popup_claim_skin_open");
}

void PopupClaimSkin::ButtonClaim() {
    if (claiming_) return;
    if (claimFree) {
        claiming_ = true;
        StartRoutine(ClaimSequence());
        engine::Runtime::Current().settings().SetInt(PlayerPrefManager::ClaimSkin, 1);
        return;
    }
    RemoteConfigManager::Log("popup_claim_click_video_skin");
    RemoteConfigManager::Log("reward_claim_click");
    const int skin = id;
    LogClaim(skin, 2);
    engine::ObjectRef<PopupClaimSkin> self = this;
    resultpopup::RequestRewardedAd(
        [self, skin] {
            PopupClaimSkin* live = self.Get();
            if (!live || live->claiming_) return;
            live->claiming_ = true;
            live->StartRoutine(live->ClaimSequence());
            RemoteConfigManager::Log("reward_claim_done");
            RemoteConfigManager::Log("popup_claim_click_video_skin_done");
            RemoteConfigManager::LogReward(Level(), "claim_skin");
            LogClaim(skin, 4);
        },
        [] { RemoteConfigManager::LogReward(Level(), "claim_skin_fail"); },
        [skin] { LogClaim(skin, 3); });
}

void PopupClaimSkin::Claimed() {
    DataManager* data = DataManager::Instance;
    if (!data) return;
    // A skin already owned stays listed once.
    if (player == PlayerType::Girl && id > 0) {
        auto& owned = data->playerData.girlId;
        if (std::find(owned.begin(), owned.end(), id) == owned.end()) owned.push_back(id);
    }
    data->SavePlayerData();
    RemoteConfigManager::Log("player_skin_claim" + std::to_string(id));
}

engine::Routine PopupClaimSkin::ClaimSequence() {
    Play(animGift, "animation2", false);
    Show(btnClaimFree, false);
    Show(btnClaimVideo, false);
    // Owned from the tap: the animation below only shows it.
    Claimed();
    co_await engine::WaitRealtime(2);
    Show(animGift, false);
    Show(animPlayer, true);
    if (animPlayer) {
        animPlayer->transform.localScale = {0.9f, 0.9f, 1};
        engine::ObjectRef<PopupClaimSkin> self = this;
        engine::Tween::Scale(animPlayer->transform, 1.05f, 0.2f)
            .SetDelay(0.5f)
            .SetUnscaled()
            .OnComplete([self] {
                PopupClaimSkin* live = self.Get();
                if (!live || !live->animPlayer) return;
                engine::Tween::Scale(live->animPlayer->transform, 1.0f, 0.2f)
                    .SetEase(engine::Ease::Shake)
                    .SetUnscaled();
                if (live->halo) {
                    live->halo->SetActive(true);
                    if (auto* group = live->halo->GetComponent<engine::CanvasGroup>()) {
                        group->alpha = 0;
                        engine::Tween::Fade(*group, 1, 0.2f).SetUnscaled();
                    }
                }
            });
    }
    co_await engine::WaitRealtime(1);
    if (btnLoseIt)
        if (auto* label = btnLoseIt->GetComponentInChildren<engine::Text>(true))
            label->text = kCloseLabel;
    Pop(btnLoseIt, 0.5f);
    claimFree = false;
    idDefault = 0;
}

void PopupClaimSkin::ExitDialog() {
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
    PopupManager* popups = PopupManager::Instance;
    if (popups && ButtonDailyReward::Instance && ButtonDailyReward::CanClaim()) {
        popups->SpawnPopup(PopupType::PopupDailyReward);
        return;
    }
    if (popups && ButtonShop::Instance && ButtonShop::CanClaim())
        popups->SpawnPopup(PopupType::PopupShop);
    menuturns::SetEffectOnScreen(false);
}

}  // namespace game
