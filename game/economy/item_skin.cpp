#include "game/economy/item_skin.h"

#include "engine/render/skeleton_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/animation_names.h"
#include "game/core/audio_manager.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/core/popup_manager.h"
#include "game/core/show.h"
#include "game/economy/cosmetic_lookup.h"
#include "game/economy/popup_claim_skin.h"
#include "game/economy/reward_content.h"
#include "game/economy/short_of_gold.h"
#include "game/economy/wallet.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

using cosmetics::Player;

}  // namespace

void ItemSkin::OnEnable() {
    DelegateManager::dlgBuyPlayer += {this, &ItemSkin::ReceiveBuyPlayer};
}

void ItemSkin::OnDisable() {
    DelegateManager::dlgBuyPlayer -= {this, &ItemSkin::ReceiveBuyPlayer};
}

bool ItemSkin::Unlocked() const {
    return cosmetics::Unlocked(cosmetics::Skin(id));
}

bool ItemSkin::Owned() const {
    const PlayerData* p = Player();
    return p ? cosmetics::Owned(p->girlId, id) : id == 0;
}

void ItemSkin::SetBackground(bool done) {
    if (imgBg) imgBg->sprite = done && !sprDone.empty() ? sprDone : sprNormal;
}

void ItemSkin::ChangeSkin(const std::string& name) {
    if (auto* skeleton = anim ? anim->GetComponent<engine::SkeletonAnimation>() : nullptr) {
        skeleton->SetSkin(name);
        skeleton->SetSlotsToSetupPose();
    }
    if (imgAnim) imgAnim->sprite = PopupClaimSkin::HeadSprite(id);
}

void ItemSkin::SetData(int _id) {
    id = _id;
    ChangeSkin(AnimationNames::GirlSkinName(id));
    const CosmeticEntry* entry = cosmetics::Skin(id);
    if (!Unlocked()) {
        Show(anim, false);
        Show(playerLock, true);
        Show(buttonBuy, false);
        if (txtLevelLock && entry)
            txtLevelLock->text = "Unlock at lv." + std::to_string(entry->unlockLevel);
        return;
    }
    Show(anim, true);
    Show(playerLock, false);
    Show(buttonBuy, true);
    if (imgIcon) imgIcon->sprite = sprGold;
    if (id > 0 && entry) {
        priceGold = entry->cost;
        if (txtBuy) txtBuy->text = std::to_string(priceGold);
    }
    SetStatePlayer();
}

void ItemSkin::SetStatePlayer() {
    const PlayerData* p = Player();
    if (!p || player != PlayerType::Girl || !Unlocked()) return;
    if (Owned()) {
        Show(buttonBuy, false);
        Show(btnUse, true);
    } else {
        Show(btnUse, false);
    }
    const bool inUse = p->girlCur == id;
    if (inUse) {
        Show(btnUse, false);
        Show(buyDone, true);
    } else {
        Show(buyDone, false);
    }
    SetBackground(inUse);
}

void ItemSkin::BuyPlayer() {
    PlayerData* p = Player();
    if (!p || !buttonBuy || !buttonBuy->activeSelf() || id <= 0) return;
    RemoteConfigManager::Log("reward_player_skin_click" + std::to_string(id));
    if (!Wallet::CanAfford(priceGold)) {
        TellShortOfGold(priceGold);
        return;
    }
    const int price = priceGold;
    // The debit goes through the menu's gold counter; with none on screen nothing is bought.
    if (!Wallet::Debit(price)) return;
    BuySkin();
    if (RemoteConfigManager::Instance)
        RemoteConfigManager::Instance->LogEventGold(p->level, "out_skin", price);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogBuySkinShop(id, price);
}

void ItemSkin::BuySkin() {
    PlayerData* p = Player();
    if (!p) return;
    if (PopupManager::Instance) {
        engine::GameObject* obj =
            PopupManager::Instance->SpawnPopupResult(PopupType::PopupClaimSkin);
        if (auto* claim = obj ? obj->GetComponent<PopupClaimSkin>() : nullptr) {
            claim->claimFree = true;
            claim->idDefault = id;
        }
    }
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Instance->UnlockSkin);
    if (player == PlayerType::Girl) {
        p->girlCur = id;
        if (!Owned()) p->girlId.push_back(id);
    }
    DataManager::Instance->SavePlayerData();
    Show(buttonBuy, false);
    Show(btnUse, false);
    Show(buyDone, true);
    SetBackground(true);
    DelegateManager::CallBuyPlayer(player, id);
    RemoteConfigManager::Log("reward_player_skin_done" + std::to_string(id));
}

void ItemSkin::SelectPlayer() {
    PlayerData* p = Player();
    if (!p || !Unlocked() || (buttonBuy && buttonBuy->activeSelf())) return;
    if (player == PlayerType::Girl && Owned()) {
        Show(buyDone, true);
        DelegateManager::CallBuyPlayer(player, id);
        p->girlCur = id;
        SetBackground(true);
        Show(btnUse, false);
    }
    DataManager::Instance->SavePlayerData();
}

void ItemSkin::ReceiveBuyPlayer(PlayerType p, int _id) {
    if (!Unlocked() || p != player || _id == id || !Owned()) return;
    Show(btnUse, true);
    Show(buyDone, false);
    SetBackground(false);
}

}  // namespace game
