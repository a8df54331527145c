/*
 * Runs one building of a chapter picture, from the hammer click through the chooser to the
 * finished build. ScaleItemClick and ScaleSelectAuto open the shared chooser on a building, and
 * dlgChapterBuidling brings the variant to try or build back to TrialItemBuilding. A real build
 * plays ShowEffect, which blocks clicks, lands the variant, counts the star and then moves on to
 * the next open item or, with the chapter complete, to ResetClick and the chapter unlock. The
 * saved orders in DataManager decide what is shown; index is this building's copy of its entry.
 */
#include "game/home/chapter_building.h"

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/core/audio_manager.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/show.h"
#include "game/home/building_content.h"
#include "game/home/button_building.h"
#include "game/home/menu_manager.h"
#include "game/home/select_item_building.h"
#include "game/home/tab_main.h"
#include "game/home/tut_menu_manager.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

int BuildingChapter() {
    return engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterBuilding);
}

void Play(const std::string AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::Instance) audio->Play(audio->*clip);
}

void SetBlocker(bool on) {
    if (MenuManager* menu = MenuManager::Instance)
        if (menu->dontClick) menu->dontClick->SetActive(on);
}

}  // namespace

// The pointer leads into the saved record itself, so it holds only until that chapter's list
// changes. Null also covers a chapter outside the saved list.
SelectItemBuildingData* FindBuildingEntry(int chap, int itemId) {
    DataManager* data = DataManager::Instance;
    if (!data || chap < 0 || chap >= int(data->listChapterData.size())) return nullptr;
    for (SelectItemBuildingData& entry : data->listChapterData[chap].chapterBuilding)
        if (entry.itemId == itemId) return &entry;
    return nullptr;
}

// Two saved orders make an item fully built: with two each on items 0 and 1 and one on item 2, the
// result is 2. A chapter outside the saved list has no entries and so gives 0.
int SuggestItemOf(int chap) {
    for (int i = 0; i < kBuildingItems; ++i) {
        const SelectItemBuildingData* entry = FindBuildingEntry(chap, i);
        if (!entry || entry->orderIds.size() < 2) return i;
    }
    return -1;
}

void ChapterBuilding::OnEnable() {
    DelegateManager::dlgShowHammer.Add(this, &ChapterBuilding::ShowHammer);
    DelegateManager::dlgHammerScale.Add(this, &ChapterBuilding::ShowHammerScale);
    DelegateManager::dlgChapterBuidling.Add(this, &ChapterBuilding::TrialItemBuilding);
    // An unlocked chapter goes through OnUnlockChapter, which also changes the dust sprites;
    // dlgBtnXSelectBuilding below only refreshes the hammer. Each Add here needs its Remove in
    // OnDisable with the same method.
    DelegateManager::dlgUnlockChapter.Add(this, &ChapterBuilding::OnUnlockChapter);
    DelegateManager::dlgBtnXSelectBuilding.Add(this, &ChapterBuilding::UnlockChapter);
    DelegateManager::dlgUpdateGold.Add(this, &ChapterBuilding::UpdateGold);
    DelegateManager::dlgUpdateGoldNoEffect.Add(this, &ChapterBuilding::UpdateGold);
}

void ChapterBuilding::OnDisable() {
    DelegateManager::dlgShowHammer.Remove(this, &ChapterBuilding::ShowHammer);
    DelegateManager::dlgHammerScale.Remove(this, &ChapterBuilding::ShowHammerScale);
    DelegateManager::dlgChapterBuidling.Remove(this, &ChapterBuilding::TrialItemBuilding);
    DelegateManager::dlgUnlockChapter.Remove(this, &ChapterBuilding::OnUnlockChapter);
    DelegateManager::dlgBtnXSelectBuilding.Remove(this, &ChapterBuilding::UnlockChapter);
    DelegateManager::dlgUpdateGold.Remove(this, &ChapterBuilding::UpdateGold);
    DelegateManager::dlgUpdateGoldNoEffect.Remove(this, &ChapterBuilding::UpdateGold);
}

void ChapterBuilding::Start() {
    LookUp();
    if (!index) return;
    const int n = int(index->orderIds.size());
    // The number of saved orders picks the picture: one order shows variant 0, two show variant 1
    // and put the hammer away.
    if (n > 0) ShowVariant(n - 1);
    if (n > 1) Show(hammer, false);
}

// index is a copy and does not follow later changes to the saved entry, so look it up again before
// relying on the number of orders.
void ChapterBuilding::LookUp() {
    const SelectItemBuildingData* entry = FindBuildingEntry(chapId, itemId);
    if (entry)
        index = *entry;
    else
        index.reset();
}

engine::Image* ChapterBuilding::Placeholder() const {
    return gameObject()->GetComponent<engine::Image>();
}

void ChapterBuilding::ShowVariant(int order, bool nativeSize) {
    if (itemBuildDones) {
        itemBuildDones->SetActive(true);
        if (auto* image = itemBuildDones->GetComponent<engine::Image>()) {
            // An order without a picture keeps the sprite already set, though the variant object
            // is still switched on.
            if (order >= 0 && order < int(sprBuildDones.size()))
                image->sprite = sprBuildDones[order];
            if (nativeSize) image->SetNativeSize();
        }
    }
    // Only the image is disabled, not the object, so this behaviour stays active and keeps its
    // delegates.
    if (engine::Image* own = Placeholder()) own->enabled = false;
}

void ChapterBuilding::ShowHammer(bool state) {
    Show(hammer, state);
    // The two checks after the request override it: a building with two orders, or a
    // ChapterBuilding setting above 2, hides the hammer even when state is true.
    if (index && index->orderIds.size() > 1) Show(hammer, false);
    if (BuildingChapter() > 2) Show(hammer, false);
}

void ChapterBuilding::RestHammer() {
    if (!hammer) return;
    if (auto* image = hammer->GetComponent<engine::Image>()) image->sprite = sprHammer1;
    engine::Tween::Scale(hammer->transform, engine::Vec3{1, 1, 1}, 0.3f)
        .SetEase(engine::Ease::Spring);
}

void ChapterBuilding::UnlockChapter(int) {
    if (BuildingChapter() > 2)
        Show(hammer, false);
    else
        Show(hammer, !index || index->orderIds.size() <= 1);
    RestHammer();
}

void ChapterBuilding::OnClickHammer() {
    // The broadcast sends the other buildings' hammers back to rest, while ShowHammerScale skips
    // the building with the clicked id, so the enlargement below is not undone.
    DelegateManager::CallDlgHammerScale(itemId);
    if (!hammer) return;
    if (auto* image = hammer->GetComponent<engine::Image>()) image->sprite = sprHamer2;
    // The hammer may be destroyed before the first tween ends, so the callback holds a reference
    // it can test instead of a raw pointer.
    engine::ObjectRef<engine::GameObject> ham = hammer;
    engine::Tween::Scale(hammer->transform, engine::Vec3{1.3f, 1.3f, 1.3f}, 0.2f).OnComplete([ham] {
        if (engine::GameObject* h = ham.Get())
            engine::Tween::Scale(h->transform, engine::Vec3{1.4f, 1.4f, 1.4f}, 0.2f)
                .SetEase(engine::Ease::Shake);
    });
}

void ChapterBuilding::ShowHammerScale(int id) {
    if (id == itemId) return;
    RestHammer();
}

void ChapterBuilding::OpenChooser(int item, ChapterBuilding* target) {
    SelectItemBuilding* chooser = SelectItemBuilding::Instance;
    if (!chooser) return;
    if (chooser->select) {
        // Starting from zero lets the spring play in full each time, even if the panel is already
        // at its open size.
        chooser->select->transform.localScale = {0, 0, 0};
        engine::Tween::Scale(chooser->select->transform, scaleSelect, 0.3f)
            .SetEase(engine::Ease::Spring);
    }
    chooser->SetImage(chapId, item);
    chooser->chapBuilding = target;
}

void ChapterBuilding::ScaleItemClick() {
    OpenChooser(itemId, this);
    if (LogEventFirebase::Instance)
        LogEventFirebase::Instance->LogBuilding(chapId, itemId, -1, 0, 0);
}

void ChapterBuilding::ScaleSelectAuto() {
    OpenChooser(itemId, this);
    // A fully built item hands the chooser on: if items 0 and 1 have two orders and item 2 has
    // one, the chooser switches to item 2 and that building's hammer is raised. With one order the
    // chooser stays here, and with nothing left to suggest it also stays but the event is not
    // logged.
    if (index && index->orderIds.size() > 1) {
        const int s = SuggestItemID();
        if (s < 0) return;
        if (SelectItemBuilding::Instance) SelectItemBuilding::Instance->SetImage(chapId, s);
        if (ChapterBuilding* next = SelectItemBuilding::BuildingOf(chapId, s)) {
            if (SelectItemBuilding::Instance) SelectItemBuilding::Instance->chapBuilding = next;
            next->OnClickHammer();
        }
    } else if (!index) {
        return;
    }
    if (LogEventFirebase::Instance)
        LogEventFirebase::Instance->LogBuilding(chapId, itemId, -1, 0, 0);
}

int ChapterBuilding::SuggestItemID() {
    return SuggestItemOf(chapId);
}

// The broadcast reaches every enabled building. The matching one shows the variant, with the
// animation if isBuilding is set; any other without a saved entry goes back to its placeholder,
// which clears a variant that was only being tried.
void ChapterBuilding::TrialItemBuilding(int chap, int item, int order) {
    if (chap == chapId && item == itemId) {
        if (isBuilding)
            StartRoutine(ShowEffect(order));
        else
            ShowVariant(order);
    } else {
        LookUp();
        if (!index) {
            if (engine::Image* own = Placeholder()) own->enabled = true;
            Show(itemBuildDones, false);
        }
    }
    StartRoutine(UpdateNotif());
}

engine::Routine ChapterBuilding::UpdateNotif() {
    // The later look-up lets index pick up an entry saved after the broadcast.
    co_await engine::Wait(kUpdateNotifDelay);
    LookUp();
}

// The hammering takes 15 blows of 0.1 s, or 1.5 s, and four steps of 0.5 s follow, so clicks stay
// blocked for about 3.5 s. The build's order is passed in; the saved entry is read only to decide
// about the hammer.
engine::Routine ChapterBuilding::ShowEffect(int order) {
    // Waiting a frame lets the code that raised the broadcast finish before the entry is looked
    // up.
    co_await engine::NextFrame();
    SetBlocker(true);
    effectRunning = true;
    Show(effect, true);
    LookUp();
    if (index && index->orderIds.size() > 1) Show(hammer, false);
    for (int i = 0; i < kHammerBlows; ++i) {
        Play(&AudioManager::Build);
        co_await engine::Wait(kBlowSeconds);
        // i counts from 0, so the star appears after the eleventh blow, about 1.1 s in.
        if (i == kStarBlow) Show(star, true);
    }
    Play(&AudioManager::Win);
    if (TutMenuManager* tut = TutMenuManager::Instance) tut->StartRoutine(tut->ShowTutBuild2());
    Show(effect, false);
    Show(par, true);
    ShowVariant(order);
    if (itemBuildDones) {
        itemBuildDones->transform.localScale = {0, 0, 0};
        engine::ObjectRef<engine::GameObject> done = itemBuildDones;
        // The spring ends slightly too large at 1.05 and the callback sets the exact size of 1.
        engine::Tween::Scale(itemBuildDones->transform, engine::Vec3{1.05f, 1.05f, 1.05f}, 0.3f)
            .SetEase(engine::Ease::Spring)
            .OnComplete([done] {
                if (engine::GameObject* d = done.Get()) d->transform.localScale = {1, 1, 1};
            });
    }
    co_await engine::Wait(kStepSeconds);
    Show(par, false);
    co_await engine::Wait(kStepSeconds);
    TabMain* map = TabMain::Instance;
    if (map) Show(map->effectStar, true);
    co_await engine::Wait(kStepSeconds);
    // The star itself was saved with the build's entry and debit; here it is counted on screen.
    Play(&AudioManager::Star);
    if (map) map->UpdateStar(chapId);
    // Must be cleared before ResetClick below, which returns at once while an effect is running.
    effectRunning = false;
    Show(star, false);
    co_await engine::Wait(kStepSeconds);
    map = TabMain::Instance;
    if (map) Show(map->effectStar, false);
    DataManager* data = DataManager::Instance;
    if (RemoteConfigManager::Instance && data)
        RemoteConfigManager::Instance->LogEventAppRemove(data->playerData.level, "building");
    const int building = BuildingChapter();
    // Five items with two builds each make ten stars, so 10 completes the chapter while 9 sends
    // the chooser on to the next item.
    const bool complete = data && building >= 0 && building < int(data->listChapterData.size()) &&
                          data->listChapterData[building].star > 9;
    if (SelectItemBuilding::Instance) SelectItemBuilding::Instance->BuildLanded();
    if (complete) {
        ResetClick();
    } else {
        // The chooser does not move on by itself during a chapter unlock or a tutorial, as both
        // steer the menu themselves.
        const bool tut = TutMenuManager::Instance && TutMenuManager::Instance->isTutRunning;
        if (!(map && map->isUnlockChaping) && !tut) ScaleSelectAuto();
    }
    // The build has changed the open prices and the gold, so the badge is counted again.
    if (ButtonBuilding::Instance) ButtonBuilding::Instance->FindAmountBuild();
    SetBlocker(false);
}

void ChapterBuilding::ResetClick() {
    // A running build calls this itself at its end if the chapter is complete, so an earlier call
    // can be dropped.
    if (effectRunning || !itemChap) return;
    engine::Tween::LocalMove(itemChap->transform, itemChapRest, 0.3f);
    engine::ObjectRef<ChapterBuilding> self = this;
    engine::Tween::Scale(itemChap->transform, itemChapRestScale, 0.3f).OnComplete([self] {
        ChapterBuilding* b = self.Get();
        if (!b) return;
        // The entry is read when the tween ends, not when it starts, so a variant that was only
        // tried gives way to the placeholder and a saved one stays visible.
        b->LookUp();
        if (b->index) {
            Show(b->itemBuildDones, true);
        } else {
            Show(b->itemBuildDones, false);
            if (engine::Image* own = b->Placeholder()) own->enabled = true;
        }
        DataManager* data = DataManager::Instance;
        const int building = BuildingChapter();
        if (data && building >= 0 && building < int(data->listChapterData.size()) &&
            data->listChapterData[building].star > 9) {
            // Only the first build to find the chapter complete starts its unlock.
            if (TabMain::Instance && !TabMain::Instance->isUnlockChaping)
                TabMain::Instance->UnlockChapter();
            if (b->itemChap) b->itemChap->transform.localScale = b->itemChapRestScale;
        }
    });
}

void ChapterBuilding::FixNewMatEffect(int) {
    // Both sprites are needed before either is changed, so the two particle looks switch together.
    if (newMat.empty() || newMat1.empty() || !effect) return;
    if (effect->transform.childCount() > 0)
        if (auto* image =
                effect->transform.GetChild(0)->gameObject()->GetComponent<engine::Image>())
            image->sprite = newMat;
    // The third child has its own count check, since an effect with only one or two children still
    // gets the first sprite.
    if (effect->transform.childCount() > 2)
        if (auto* image =
                effect->transform.GetChild(2)->gameObject()->GetComponent<engine::Image>())
            image->sprite = newMat1;
}

}  // namespace game
