/*
 * Runs the chooser through which a chapter's building gets built, with gold or with an advert, and
 * through which an order already built is picked again. SetImage fills it for one chapter and item
 * and stores both ids, which the click handlers then act on. Both ways of paying go through Build,
 * which changes and saves the chapter's record; DelegateManager then announces the result. While
 * buildPending_ is set, the buy, video, trial and select clicks are ignored. Other code reaches
 * the live chooser through the MenuLinks hooks, set in Awake and cleared in OnDestroy.
 */
#include "game/home/select_item_building.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/core/show.h"
#include "game/economy/popup_out_of_gold.h"
#include "game/economy/wallet.h"
#include "game/home/building_content.h"
#include "game/home/chapter_building.h"
#include "game/home/menu_links.h"
#include "game/home/tab_control.h"
#include "game/home/tab_main.h"
#include "game/home/tut_menu_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

void ShowImage(engine::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

int BuildingChapter() {
    return engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterBuilding);
}

double Gold() {
    return DataManager::Instance ? double(DataManager::Instance->playerData.gold) : 0;
}

void LogReward(int act) {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogRewardBuilding(act);
}

}  // namespace

void SelectItemBuilding::Awake() {
    Instance = this;
    // The links capture nothing and look up Instance at each call, so they follow whichever
    // chooser woke last.
    MenuLinks::ResetClick = [] {
        if (Instance) Instance->ResetClick();
    };
    MenuLinks::ScaleSelectAuto = [] {
        if (Instance) Instance->ScaleSelectAuto();
    };
    MenuLinks::SetBtnX = [](bool state) {
        if (Instance) Instance->isBtnX = state;
    };
}

void SelectItemBuilding::OnDestroy() {
    // A chooser that has been replaced must not clear the links, which now serve its successor.
    if (Instance != this) return;
    Instance = nullptr;
    MenuLinks::ResetClick = nullptr;
    MenuLinks::ScaleSelectAuto = nullptr;
    MenuLinks::SetBtnX = nullptr;
}

// The map's chapter wins over the one last given to SetImage, which counts only while there is no
// map.
int SelectItemBuilding::ShownChapter() const {
    return TabMain::Instance ? TabMain::Instance->Id : chapterId;
}

// Points into the shared building content, or is null when the shown chapter or the item is out of
// range.
const ItemChild* SelectItemBuilding::Item() const {
    const BuildingContent& content = CurrentBuildingContent();
    const int chap = ShownChapter();
    if (chap < 0 || chap >= int(content.chapters.size())) return nullptr;
    const auto& items = content.chapters[chap];
    if (itemId < 0 || itemId >= int(items.size())) return nullptr;
    return &items[itemId];
}

// Relies on the layout of the chapter object: its second child holds the buildings. They are
// matched by itemId, not by position, so their order among the siblings does not matter.
ChapterBuilding* SelectItemBuilding::BuildingOf(int chap, int item) {
    TabMain* map = TabMain::Instance;
    if (!map || chap < 0 || chap >= int(map->listChapter.size()) || !map->listChapter[chap])
        return nullptr;
    engine::Transform& chapter = map->listChapter[chap]->transform;
    if (chapter.childCount() < 2) return nullptr;
    engine::Transform* buildings = chapter.GetChild(1);
    for (int i = 0; i < buildings->childCount(); ++i) {
        auto* b = buildings->GetChild(i)->gameObject()->GetComponent<ChapterBuilding>();
        if (b && b->itemId == item) return b;
    }
    return nullptr;
}

// Slot k takes the item's k-th sprite and size. Where the item lists fewer, the image keeps what
// it had; a slot with no image is skipped.
void SelectItemBuilding::ShowSlot(int k, const ItemChild& item, float x, float y) {
    if (k >= int(images.size()) || !images[k]) return;
    engine::Image* image = images[k];
    image->gameObject()->SetActive(true);
    if (k < int(item.imgs.size())) image->sprite = item.imgs[k];
    if (auto* rect = image->gameObject()->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({x, y});
        if (k < int(item.sizeItem.size())) rect->sizeDelta = item.sizeItem[k];
    }
}

// With no entry the first picture stands alone; with one order built both pictures and the arrow
// show; with two the second picture stands alone and the buttons go. A chapter at or past
// levelLock, or an item out of range, leaves the chooser and its ids as they were.
void SelectItemBuilding::SetImage(int chap, int item) {
    if (chap >= levelLock || chap < 0) return;
    const BuildingContent& content = CurrentBuildingContent();
    if (chap >= int(content.chapters.size()) || item < 0 ||
        item >= int(content.chapters[chap].size()))
        return;
    chapterId = chap;
    itemId = item;
    const ItemChild& data = content.chapters[chap][item];
    const SelectItemBuildingData* entry = FindBuildingEntry(ShownChapter(), itemId);
    // positionItem places the pictures as a pair. A picture shown alone takes its x from
    // positionItemX and borrows the y of the pair's first.
    const float y0 = data.positionItem.empty() ? 0 : data.positionItem[0].y;
    const float alone = data.positionItemX.empty() ? 0 : data.positionItemX[0];
    if (entry) {
        Show(arrow, true);
        Show(btnBuy, true);
        if (txtGolds1) txtGolds1->gameObject()->SetActive(true);
        for (int k = 0; k < 2 && k < int(data.positionItem.size()); ++k)
            ShowSlot(k, data, data.positionItem[k].x, data.positionItem[k].y);
        if (entry->orderIds.size() >= 2) {
            if (txtGolds1) txtGolds1->gameObject()->SetActive(false);
            Show(btnBuy, false);
            Show(btnVideo, false);
            Show(arrow, false);
            if (!images.empty()) ShowImage(images[0], false);
            ShowSlot(1, data, alone, y0);
        } else {
            // isBtnX affects what is shown, not what is paid: BuyItemClick still compares the gold
            // with the price. Gold equal to the price is enough.
            const bool afford = Gold() >= data.goldPrices[1] || isBtnX;
            Show(btnBuy, afford);
            if (txtGolds1) txtGolds1->gameObject()->SetActive(afford);
            Show(btnVideo, !afford);
        }
    } else {
        Show(arrow, false);
        if (images.size() > 1) ShowImage(images[1], false);
        ShowSlot(0, data, alone, y0);
        if (Gold() < data.goldPrices[0] && !isBtnX) {
            Show(btnBuy, false);
            if (txtGolds1) txtGolds1->gameObject()->SetActive(false);
            Show(btnVideo, true);
            LogReward(1);
        } else {
            Show(btnBuy, true);
            if (txtGolds1) txtGolds1->gameObject()->SetActive(true);
            Show(btnVideo, false);
        }
    }
    SetValue(entry, data);
}

// The number of built orders is both the count of stars lit and the index of the next price. With
// one built, one star lights and goldPrices[1] is shown; with two, the price text is left alone. A
// null entry counts as none built.
void SelectItemBuilding::SetValue(const SelectItemBuildingData* entry, const ItemChild& item) {
    for (engine::Image* star : stars) ShowImage(star, false);
    const int n = entry ? int(entry->orderIds.size()) : 0;
    for (int i = 0; i < n && i < int(stars.size()); ++i) ShowImage(stars[i], true);
    if (n < 2 && n < int(item.goldPrices.size()) && txtGolds1)
        txtGolds1->text = std::to_string(item.goldPrices[n]);
}

void SelectItemBuilding::ScaleSelectAuto() {
    // The tutorial's first hint asks for the tap on the building that opens the chooser.
    if (TutMenuManager* tut = TutMenuManager::Instance;
        tut && tut->tutItemBuild && tut->tutItemBuild->activeSelf())
        return;
    // Nor over a chapter's celebration.
    if (TabMain::Instance && TabMain::Instance->isUnlockChaping) return;
    const int chap = BuildingChapter();
    const int s = SuggestItemOf(chap);
    // A negative suggestion means no item to offer; chapters with an index above 2 are not opened
    // automatically either.
    if (s < 0 || chap > 2) return;
    SetImage(chap, s);
    if (ChapterBuilding* b = BuildingOf(chap, s)) {
        chapBuilding = b;
        b->OnClickHammer();
    }
    if (!select) return;
    // The tween can outlive the chooser, hence the ObjectRef. If TabControl's count is 0 when the
    // opening ends, the panel goes straight back to zero scale.
    engine::ObjectRef<SelectItemBuilding> self = this;
    engine::Tween::Scale(select->transform, kOpen, 0.3f)
        .SetEase(engine::Ease::Spring)
        .OnComplete([self] {
            SelectItemBuilding* live = self.Get();
            if (live && TabControl::Instance && TabControl::Instance->count == 0)
                live->select->transform.localScale = {0, 0, 0};
        });
}

void SelectItemBuilding::ResetClick() {
    if (select) engine::Tween::Scale(select->transform, engine::Vec3{0, 0, 0}, 0.2f);
}

// The first build creates the item's entry with 0, the second appends 1, and each adds a star.
// Returns false, with nothing changed, when the data or chapter is missing or two orders are
// already there. It takes no payment itself, so callers settle that first.
bool SelectItemBuilding::Build(int order) {
    DataManager* data = DataManager::Instance;
    const int chap = ShownChapter();
    if (!data || chap < 0 || chap >= int(data->listChapterData.size())) return false;
    ChapterData& record = data->listChapterData[chap];
    SelectItemBuildingData* entry = FindBuildingEntry(chap, itemId);
    if (entry && entry->orderIds.size() >= 2) return false;
    if (entry)
        entry->orderIds.push_back(1);
    else
        record.chapterBuilding.emplace_back(itemId, 0);
    // The star is saved with the entry, in the same frame as the debit, so a game stopped during
    // the animation keeps the build, its gold and its star together.
    record.star += 1;
    data->SaveChapterData(chap);
    buildPending_ = chapBuilding != nullptr;
    if (chapBuilding) chapBuilding->isBuilding = true;
    ResetClick();
    (void)order;
    return true;
}

void SelectItemBuilding::BuyItemClick() {
    if (buildPending_) return;  // a second tap before the first build has landed
    const ItemChild* item = Item();
    if (!item) return;
    const SelectItemBuildingData* entry = FindBuildingEntry(ShownChapter(), itemId);
    const int order = entry ? 1 : 0;
    const int cost = item->goldPrices[order];
    // A price of 500 against a balance of 320 passes 180 to the popup, the amount still missing.
    if (Gold() < cost) {
        if (PopupManager* popups = PopupManager::Instance)
            if (engine::GameObject* popup = popups->SpawnPopupResult(PopupType::PopupOutOfGold))
                if (auto* outOfGold = popup->GetComponent<PopupOutOfGold>())
                    outOfGold->SetData(cost - Wallet::Balance());
        RemoteConfigManager::Log("building_miss_gold");
        DataManager::isNotGold = true;
        return;
    }
    // Tested before the debit, so an item with both orders built takes no gold.
    if (entry && entry->orderIds.size() >= 2) return;
    // The debit goes first: with no counter to carry it out nothing is built either.
    if (!Wallet::Debit(cost)) return;
    // Noted before Build, which may add the entry; afterwards a lookup could no longer tell a
    // first build from a second.
    const bool existed = entry != nullptr;
    if (!Build(order)) return;
    DelegateManager::CallChapterBuilding(chapterId, itemId, order);
    RemoteConfigManager::Log("building_chap_" + std::to_string(chapterId) + "_item_" +
                             std::to_string(itemId) + "_order_" + std::to_string(order));
    RemoteConfigManager::Log("building_gold_done");
    DataManager* data = DataManager::Instance;
    if (RemoteConfigManager::Instance && data)
        RemoteConfigManager::Instance->LogEventGold(data->playerData.level, "out_building", cost);
    if (LogEventFirebase::Instance)
        LogEventFirebase::Instance->LogBuilding(chapterId, itemId, order, cost, 1);
    if (existed) {
        SelectItemBuildingData* saved = FindBuildingEntry(ShownChapter(), itemId);
        if (saved && int(saved->orderIds.size()) >= levelLock) {
            std::erase(saved->orderIds, order);
            saved->orderIds.insert(saved->orderIds.begin(), order);
        }
    }
    DataManager::isNotGold = false;
}

void SelectItemBuilding::VideoItemClick() {
    if (buildPending_) return;
    RemoteConfigManager::Log("reward_building_click");
    LogReward(2);
    if (!AdsManager::Instance) {
        RemoteConfigManager::Log("reward_building_fail");
        return;
    }
    // Numbers the request. If this one is 3, its reward must still find 3 and then raises the
    // count to 4, so a repeated callback is dropped, as is one from an earlier click.
    const int request = ++advertRequest_;
    const int chap = ShownChapter();
    const int item = itemId;
    engine::ObjectRef<SelectItemBuilding> self = this;
    AdsManager::Instance->ShowRewardedAd(
        [self, request, chap, item] {
            SelectItemBuilding* live = self.Get();
            // One reward builds once, and only for the item it was asked for.
            if (!live || request != live->advertRequest_) return;
            live->advertRequest_ += 1;
            // The map may have moved to another chapter, or another build begun, while the advert
            // ran; the reward then builds nothing.
            if (live->buildPending_ || live->ShownChapter() != chap) return;
            // The chooser may show another item by now. Build works on itemId, so the item asked
            // for is put back first.
            live->itemId = item;
            const SelectItemBuildingData* entry = FindBuildingEntry(chap, item);
            const int order = entry ? 1 : 0;
            const bool existed = entry != nullptr;
            if (!live->Build(order)) return;
            DelegateManager::CallChapterBuilding(live->chapterId, item, order);
            if (existed)
                if (SelectItemBuildingData* saved = FindBuildingEntry(chap, item);
                    saved && int(saved->orderIds.size()) >= live->levelLock) {
                    std::erase(saved->orderIds, order);
                    saved->orderIds.insert(saved->orderIds.begin(), order);
                }
            DataManager::isNotGold = false;
            RemoteConfigManager::Log("reward_building_done");
            LogReward(4);
        },
        [] { RemoteConfigManager::Log("reward_building_fail"); }, [] { LogReward(3); });
}

// Announces the order without touching the record, so nothing is paid or saved.
void SelectItemBuilding::TrialItemClick(int order) {
    if (buildPending_) return;
    if (chapBuilding) chapBuilding->isBuilding = false;
    DelegateManager::CallChapterBuilding(chapterId, itemId, order);
}

// Accepts only an order already built and moves it to the front: picking 1 turns [0, 1] into [1,
// 0]. The new order is saved before the listeners are told.
void SelectItemBuilding::SelectItemClick(int order) {
    if (buildPending_) return;
    SelectItemBuildingData* entry = FindBuildingEntry(ShownChapter(), itemId);
    if (!entry ||
        std::find(entry->orderIds.begin(), entry->orderIds.end(), order) == entry->orderIds.end())
        return;
    std::erase(entry->orderIds, order);
    entry->orderIds.insert(entry->orderIds.begin(), order);
    if (chapBuilding) chapBuilding->isBuilding = false;
    if (DataManager::Instance) DataManager::Instance->SaveChapterData(ShownChapter());
    DelegateManager::CallChapterBuilding(chapterId, itemId, order);
}

// The flag is set before the call, so a listener that refreshes the chooser through SetImage
// already gets the buy button whatever the gold.
void SelectItemBuilding::ButtonXClick() {
    isBtnX = true;
    DelegateManager::CallDlgBtnXSelectBuilding(0);
}

}  // namespace game
