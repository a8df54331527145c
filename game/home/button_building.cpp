/*
 * Counts how many of the building chapter's open builds the player's gold covers and shows that
 * number on a badge. Start, gold events and the MenuLinks hooks set in Awake all lead to
 * FindAmountBuild, which rebuilds listGoldPrices and amount from the chapter content, the saved
 * entries and the current gold. CheckNotif is separate: it looks at the notifItems objects in the
 * scene, not at amount.
 */
#include "game/home/button_building.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/home/building_content.h"
#include "game/home/chapter_building.h"
#include "game/home/menu_links.h"

namespace game {

namespace {

int BuildingChapter() {
    return engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterBuilding);
}

}  // namespace

void ButtonBuilding::Awake() {
    Instance = this;
    // The hooks read Instance when they are called, so a call with no live button does nothing, or
    // gives false for CheckNotif.
    MenuLinks::FindAmountBuild = [] {
        if (Instance) Instance->FindAmountBuild();
    };
    MenuLinks::CheckItemBuild = [] {
        if (Instance) Instance->CheckItemBuild();
    };
    MenuLinks::CheckNotif = [] { return Instance && Instance->CheckNotif(); };
}

void ButtonBuilding::OnDestroy() {
    // A button that is no longer the current Instance leaves the hooks alone, or it would cut off
    // the one that replaced it.
    if (Instance != this) return;
    Instance = nullptr;
    MenuLinks::FindAmountBuild = nullptr;
    MenuLinks::CheckItemBuild = nullptr;
    MenuLinks::CheckNotif = nullptr;
}

void ButtonBuilding::Start() {
    CheckItemBuild();
}

void ButtonBuilding::OnEnable() {
    DelegateManager::dlgUpdateGold.Add(this, &ButtonBuilding::UpdateGold);
    DelegateManager::dlgUpdateGoldNoEffect.Add(this, &ButtonBuilding::UpdateGold);
}

void ButtonBuilding::OnDisable() {
    DelegateManager::dlgUpdateGold.Remove(this, &ButtonBuilding::UpdateGold);
    DelegateManager::dlgUpdateGoldNoEffect.Remove(this, &ButtonBuilding::UpdateGold);
}

void ButtonBuilding::UpdateGold(int value) {
    if (value > 0) CheckItemBuild();
}

void ButtonBuilding::CheckItemBuild() {
    FindAmountBuild();
}

void ButtonBuilding::FindAmountBuild() {
    listGoldPrices.clear();
    const int chap = BuildingChapter();
    const BuildingContent& content = CurrentBuildingContent();
    if (chap >= 0 && chap < int(content.chapters.size())) {
        for (const ItemChild& item : content.chapters[chap]) {
            const SelectItemBuildingData* entry = FindBuildingEntry(chap, item.itemId);
            const std::size_t owned = entry ? entry->orderIds.size() : 0;
            // Saved orders use up the first prices: with one order saved and two prices, only the
            // second price is still open.
            for (std::size_t order = owned; order < item.goldPrices.size(); ++order)
                listGoldPrices.push_back(item.goldPrices[order]);
        }
    }
    const double gold = DataManager::Instance ? DataManager::Instance->playerData.gold : 0;
    auto sum = [this] {
        return std::accumulate(listGoldPrices.begin(), listGoldPrices.end(), 0.0);
    };
    // Dropping the dearest price first keeps the most builds: 100, 200 and 500 against 350 gold
    // sum to 800, lose the 500, and the remaining 300 gives an amount of 2.
    while (!listGoldPrices.empty() && sum() > gold)
        listGoldPrices.erase(std::max_element(listGoldPrices.begin(), listGoldPrices.end()));
    amount = int(listGoldPrices.size());
    if (notif) notif->SetActive(amount > 0);
    if (amount > 0 && txtNotif) txtNotif->text = std::to_string(amount);
}

int ButtonBuilding::CheckItemRest() {
    const int chap = BuildingChapter();
    int rest = 0;
    for (int i = 0; i < kBuildingItems; ++i) {
        // An item without an entry still has both builds open; max keeps an entry with more than
        // two orders from lowering the total.
        const SelectItemBuildingData* entry = FindBuildingEntry(chap, i);
        rest += entry ? std::max(0, 2 - int(entry->orderIds.size())) : 2;
    }
    return rest;
}

bool ButtonBuilding::CheckNotif() {
    return std::any_of(notifItems.begin(), notifItems.end(),
                       [](engine::GameObject* o) { return o && o->activeInHierarchy(); });
}

}  // namespace game
