/*
 * Runs one brush card through its states: locked, for sale, owned and in use. Buying or equipping
 * redraws the card, announces the id through the shared brush delegate, then stores the choice in
 * the player data and saves. The other enabled cards hear the announcement and fall back to
 * "Equip", which keeps a single card marked as used.
 */
#include "game/economy/brush_item.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/core/show.h"
#include "game/economy/cosmetic_lookup.h"
#include "game/economy/reward_content.h"
#include "game/economy/short_of_gold.h"
#include "game/economy/wallet.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

using cosmetics::Player;

bool OwnedBrush(int id) {
    const PlayerData* p = Player();
    // Brush 0 counts as owned by everyone without being in the saved list.
    return id == 0 || (p && cosmetics::Owned(p->brushesId, id));
}

}  // namespace

void BrushItem::OnEnable() {
    DelegateManager::dlgBrushItem += {this, &BrushItem::ReceivedBrush};
}

void BrushItem::OnDisable() {
    // Must name the same object and method as OnEnable, or the delegate would go on calling a card
    // that is disabled or gone.
    DelegateManager::dlgBrushItem -= {this, &BrushItem::ReceivedBrush};
}

void BrushItem::Start() {
    UpdateStateItem();
}

// Changes only the id and the picture; the bars and buttons keep their old look until
// UpdateStateItem runs, which Start does once.
void BrushItem::SetData(int _id, const std::string& spr) {
    id = _id;
    const CosmeticEntry* entry = cosmetics::Brush(id);
    if (icon) {
        icon->sprite = !spr.empty() ? spr : entry ? entry->sticker : "";
        icon->preserveAspect = true;
    }
}

bool BrushItem::Unlocked() const {
    return cosmetics::Unlocked(cosmetics::Brush(id));
}

void BrushItem::ShowInUse() {
    if (btnUse) btnUse->sprite = sprUse;
    if (txtUse) txtUse->text = kUsed;
    // sprDone is empty by default, and the normal panel then stays behind the used brush.
    if (imgBg) imgBg->sprite = sprDone.empty() ? sprNormal : sprDone;
    Show(done, true);
}

void BrushItem::UpdateStateItem() {
    const CosmeticEntry* entry = cosmetics::Brush(id);
    // The level is checked before ownership, so a locked brush shows its lock bar even when its id
    // is in the saved list.
    if (!Unlocked()) {
        Show(barUnlock, false);
        Show(barUse, false);
        Show(barLockLevel, true);
        if (txtLevelLock && entry)
            txtLevelLock->text = "Unlock at lv." + std::to_string(entry->unlockLevel);
        return;
    }
    Show(barLockLevel, false);
    if (OwnedBrush(id)) {
        Show(barUnlock, false);
        Show(barUse, true);
        if (Player()->brushUsed == id) {
            ShowInUse();
            DelegateManager::CallDlgBrushItem(id);
        } else {
            if (btnUse) btnUse->sprite = sprUseDefault;
            if (txtUse) txtUse->text = kEquip;
            if (imgBg) imgBg->sprite = sprNormal;
            Show(done, false);
        }
        return;
    }
    Show(barUnlock, true);
    Show(barUse, false);
    Show(done, false);
    if (imgBg) imgBg->sprite = sprNormal;
}

void BrushItem::ReceivedBrush(int _id) {
    if (!Unlocked()) return;
    // Ids from 100 up make the card redraw from the player data instead of comparing ids. Below
    // that, card 3 hearing 5 goes back to "Equip", and hearing 3 it stays as it is.
    if (_id >= 100) {
        UpdateStateItem();
        return;
    }
    if (_id == id) return;
    if (btnUse) btnUse->sprite = sprUseDefault;
    if (txtUse) txtUse->text = kEquip;
    if (imgBg) imgBg->sprite = sprNormal;
    Show(done, false);
}

void BrushItem::BuyBrush() {
    PlayerData* p = Player();
    const CosmeticEntry* entry = cosmetics::Brush(id);
    // The visible sale bar is the permission to buy. It is hidden once the debit succeeds, so a
    // second press on the same card charges nothing.
    if (!p || !entry || !barUnlock || !barUnlock->activeSelf()) return;
    const int price = entry->cost;
    if (!Wallet::CanAfford(price)) {
        TellShortOfGold(price);
        return;
    }
    // The debit goes through the gold counter on screen; with none nothing is bought.
    if (!Wallet::Debit(price)) return;
    Show(barUnlock, false);
    Show(barUse, true);
    ShowInUse();
    DelegateManager::CallDlgBrushItem(id);
    p->brushUsed = id;
    // The test keeps the list free of duplicates and of brush 0.
    if (!OwnedBrush(id)) p->brushesId.push_back(id);
    // Saved after both fields are set, so the brush in use and its ownership are stored together.
    DataManager::Instance->SavePlayerData();
    RemoteConfigManager::Log("sticker_buy_done");
    if (RemoteConfigManager::Instance)
        RemoteConfigManager::Instance->LogEventGold(p->level, "out_sticker", price);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogBuySticker(id, price);
}

void BrushItem::UsedItem() {
    PlayerData* p = Player();
    // Pressing the brush already in use changes nothing and costs no save.
    if (!p || !barUse || !barUse->activeSelf() || p->brushUsed == id) return;
    ShowInUse();
    DelegateManager::CallDlgBrushItem(id);
    p->brushUsed = id;
    DataManager::Instance->SavePlayerData();
}

}  // namespace game
