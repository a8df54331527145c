/*
 * Runs the tutorial as a chain of taps. A step shows its overlay, raises one control by sorting
 * order, records it with Wait and attaches a Tap method through Listen; that method hides the
 * overlay, lowers the control and leads to the next step. Nothing here removes a listener, so the
 * Tap methods begin with checks that turn away taps outside their own step. Progress lives partly
 * in stored settings, which outlast the menu, and partly in the flags isTutRunning, isBuy2 and
 * isPlay, which belong to this object.
 */
#include "game/home/tut_menu_manager.h"

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/core/show.h"
#include "game/home/button_building.h"
#include "game/home/menu_links.h"
#include "game/home/menu_manager.h"
#include "game/home/select_item_building.h"
#include "game/home/tab_main.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

engine::Settings& Store() {
    return engine::Runtime::Current().settings();
}

// Reads the object's own active flag, so an overlay under an inactive parent still counts as
// shown.
bool Shown(engine::GameObject* obj) {
    return obj && obj->activeSelf();
}

void SetBlocker(bool on) {
    if (MenuManager* menu = MenuManager::Instance)
        if (menu->dontClick) menu->dontClick->SetActive(on);
}

engine::GameObject* TabBar() {
    return TabMain::Instance ? TabMain::Instance->tabBar : nullptr;
}

}  // namespace

// Installs the hooks through which other menu code reaches the tutorial. They look Instance up at
// the time of the call instead of capturing this object.
void TutMenuManager::Awake() {
    Instance = this;
    MenuLinks::isTutRunning = [] { return Instance && Instance->isTutRunning; };
    MenuLinks::isTutBuildDone = [] { return Instance && Instance->isTutBuildDone(); };
    MenuLinks::ShowTutItemBuild = [] {
        if (Instance) Instance->ShowTutItemBuild();
    };
}

void TutMenuManager::OnDestroy() {
    // If a newer manager has already taken over Instance, the hooks are its own and must stay in
    // place when the old one is destroyed.
    if (Instance != this) return;
    Instance = nullptr;
    MenuLinks::isTutRunning = nullptr;
    MenuLinks::isTutBuildDone = nullptr;
    MenuLinks::ShowTutItemBuild = nullptr;
}

bool TutMenuManager::TutDone() {
    return Store().GetInt(PlayerPrefManager::TutMenu) == 1;
}

// Gives the object its own canvas and raycaster, reusing those it has, so that it sorts apart from
// its parent and can still take taps there. A null object is ignored.
void TutMenuManager::AddCanvas(engine::GameObject* obj, int order) {
    if (!obj) return;
    auto* canvas = obj->GetComponent<engine::Canvas>();
    if (!canvas) canvas = obj->AddComponent<engine::Canvas>();
    canvas->enabled = true;
    auto* raycaster = obj->GetComponent<engine::GraphicRaycaster>();
    if (!raycaster) raycaster = obj->AddComponent<engine::GraphicRaycaster>();
    raycaster->enabled = true;
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    engine::Canvas::MarkLayoutDirty(obj, true);
}

// Changes the order only where a canvas is already present and never adds one. A lowered control
// therefore keeps its canvas and just moves down, for example from 26 to 15.
void TutMenuManager::SetOrder(engine::GameObject* obj, int order) {
    if (!obj) return;
    if (auto* canvas = obj->GetComponent<engine::Canvas>()) {
        canvas->sortingOrder = order;
        engine::Canvas::MarkLayoutDirty(obj, true);
    }
}

// Adds the step beside whatever the button already does. Each call adds another listener, so a
// step method must tolerate running more than once for a tap. The reference makes a tap harmless
// after this manager is gone.
void TutMenuManager::Listen(engine::GameObject* control, void (TutMenuManager::*step)()) {
    auto* button = control ? control->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    engine::ObjectRef<TutMenuManager> self = this;
    button->onClick.AddListener([self, step] {
        if (TutMenuManager* live = self.Get()) (live->*step)();
    });
}

// isPlay covers the gap after the home tap, when neither overlay is up: the play hint comes about
// 1.3 s later (1 s delay and a 0.3 s tween).
bool TutMenuManager::isTutBuildDone() const {
    return Shown(tutItemBuildDone) || Shown(tutPlay) || isPlay;
}

// 1. The building hint; its control is lifted 1.5 s later.
void TutMenuManager::ShowTutItemBuild() {
    if (TutDone() || isBuy2) return;
    isTutRunning = true;
    Show(tutItemBuild, true);
    // The hint asks for the tap on the building that opens the chooser.
    if (SelectItemBuilding::Instance) SelectItemBuilding::Instance->ResetClick();
    engine::ObjectRef<TutMenuManager> self = this;
    engine::DelayedCall(gameObject(), 1.5f, [self] {
        TutMenuManager* t = self.Get();
        // Checked again because the tutorial may have moved on during the 1.5 s.
        if (!t || TutDone() || t->isBuy2) return;
        AddCanvas(t->btnItemBuild, kLifted);
        t->Wait(t->btnItemBuild);
    });
    Listen(btnItemBuild, &TutMenuManager::TapItemBuild);
}

// 2. The building tapped: its chooser opens; the build-button hint follows 1 s later.
void TutMenuManager::TapItemBuild() {
    // The listener stays on the building for good; the overlay check makes later taps on it do
    // nothing here.
    if (TutDone() || isBuy2 || !Shown(tutItemBuild)) return;
    SetBlocker(true);
    Show(tutItemBuild, false);
    SetOrder(btnItemBuild, kControlRest);
    Wait(nullptr);
    RemoteConfigManager::Log("step_2");
    engine::ObjectRef<TutMenuManager> self = this;
    engine::DelayedCall(gameObject(), 1, [self] {
        if (TutMenuManager* t = self.Get()) t->ShowTutItemBuy();
    });
}

// 3.
void TutMenuManager::ShowTutItemBuy() {
    // Ends the block that TapItemBuild put on for the 1 s pause. It comes before the early return,
    // so that skipping the hint cannot leave the menu blocked.
    SetBlocker(false);
    if (Shown(tutItemBuildDone) || TutDone()) return;
    Show(tutItemBuy, true);
    AddCanvas(btnItemBuy, kLifted);
    Wait(btnItemBuy);
    Listen(btnItemBuy, &TutMenuManager::TapItemBuy);
}

// 4. The first build starts.
void TutMenuManager::TapItemBuy() {
    if (TutDone()) return;
    // Placed before the isBuy2 check, so the star bar is brought back on the second purchase too,
    // when the rest of this step is skipped.
    if (TabMain::Instance && TabMain::Instance->barUI) TabMain::Instance->barUI->SetActive(true);
    if (isBuy2) return;
    Show(tutItemBuy, false);
    Show(tutItemBulding, true);
    SetOrder(btnItemBuy, kControlRest);
    Wait(nullptr);
}

// 5. The hammering has ended: the hint for the second variant.
engine::Routine TutMenuManager::ShowTutBuild2() {
    // Only a tutorial started in this menu goes on: a later build of a player whose tutorial was
    // left half-way would otherwise point at the tutorial's building, whatever was built.
    if (TutDone() || isBuy2 || !isTutRunning) co_return;
    co_await engine::NextFrame();
    // A frame has passed since the first check, and the state may have changed in it.
    if (TutDone() || isBuy2) co_return;
    SetBlocker(false);
    Show(tutItemBulding, false);
    Show(tutItemBuild2, true);
    AddCanvas(btnItemBuild2, kLifted);
    Wait(btnItemBuild2);
    Listen(btnItemBuild2, &TutMenuManager::TapItemBuild2);
}

// 6.
void TutMenuManager::TapItemBuild2() {
    if (TutDone() || isBuy2 || !Shown(tutItemBuild2)) return;
    Show(tutItemBuy, true);
    AddCanvas(btnItemBuy, kLifted);
    // Changes what a tap on btnItemBuy means. The listener from the first purchase is still
    // attached, and this flag stops it early, leaving the step to TapItemBuy2.
    isBuy2 = true;
    Wait(btnItemBuy);
    Listen(btnItemBuy, &TutMenuManager::TapItemBuy2);
    Show(tutItemBuild2, false);
    SetOrder(btnItemBuild2, kControlRest);
}

// 7. The second variant is built; the home hint 2 s later.
void TutMenuManager::TapItemBuy2() {
    // The overlay is still up at this point even if TapItemBuy ran first for the same tap, because
    // that method returns on isBuy2 before hiding it.
    if (TutDone() || !Shown(tutItemBuy)) return;
    Show(tutItemBuy, false);
    SetOrder(btnItemBuy, kControlRest);
    Wait(nullptr);
    engine::ObjectRef<TutMenuManager> self = this;
    engine::DelayedCall(gameObject(), 2, [self] {
        if (TutMenuManager* t = self.Get()) t->TutBuilDone();
    });
}

// 8.
void TutMenuManager::TutBuilDone() {
    if (TutDone()) return;
    // The bar rises to 27 and the home tab to 28, so the home tab stands above the bar, while the
    // building tab stays level with the bar at 27.
    AddCanvas(TabBar(), kTabBarLifted);
    AddCanvas(toggleMain, kLiftedTab);
    SetOrder(toggleBuild, kTabBarLifted);
    Show(tutItemBuildDone, true);
    Wait(toggleMain);
    Listen(toggleMain, &TutMenuManager::TapToggleMain);
}

// 9. Home: the tutorial is complete from here; the play hint follows.
void TutMenuManager::TapToggleMain() {
    if (TutDone() || !Shown(tutItemBuildDone)) return;
    if (TabMain::Instance) TabMain::Instance->LoadChapterEffect();
    if (SelectItemBuilding::Instance) SelectItemBuilding::Instance->ResetClick();
    Show(tutItemBuildDone, false);
    Wait(nullptr);
    isPlay = true;
    SetOrder(TabBar(), kTabBarRest);
    SetOrder(toggleMain, kTabRest);
    // Stored before the play hint, so a player who leaves now is not sent through the building
    // steps again. From here TutDone() turns away those steps' taps, and the play step depends on
    // isPlay alone.
    Store().SetInt(PlayerPrefManager::TutMenu, 1);
    if (!btnPlay) return;
    engine::ObjectRef<TutMenuManager> self = this;
    engine::Tween::Scale(btnPlay->transform, engine::Vec3{1.05f, 1.05f, 1.05f}, 0.3f)
        .SetDelay(1)
        .SetEase(engine::Ease::Spring)
        .OnComplete([self] {
            TutMenuManager* t = self.Get();
            if (!t) return;
            Show(t->tutPlay, true);
            AddCanvas(t->btnPlay, kLiftedTab);
            // Takes back the 1.05 of the tween, so the button rests at its normal size under the
            // hint.
            t->btnPlay->transform.localScale = {1, 1, 1};
            t->Wait(t->btnPlay);
            t->Listen(t->btnPlay, &TutMenuManager::TapPlay);
        });
}

// 11.
void TutMenuManager::TapPlay() {
    // Tests isPlay and not TutDone(), which is already true by the time the play hint shows.
    if (!isPlay) return;
    isPlay = false;
    Wait(nullptr);
    Store().SetInt(PlayerPrefManager::TutMenu, 1);
}

// Entry through the building icon, offered only at exactly level 3 and while TutMenu is still 0.
// The tap leads to the building hint 1 s later.
void TutMenuManager::ShowTut() {
    DataManager* data = DataManager::Instance;
    if (!data || data->playerData.level != 3 || Store().GetInt(PlayerPrefManager::TutMenu) != 0)
        return;
    if (DataManager::isWin) isTutRunning = true;
    Show(tutIconBuild, true);
    AddCanvas(btnIconBuild, kLifted);
    Wait(btnIconBuild);
    Listen(btnIconBuild, &TutMenuManager::TapIconBuild);
}

void TutMenuManager::TapIconBuild() {
    if (TutDone() || !Shown(tutIconBuild)) return;
    Show(tutIconBuild, false);
    Wait(nullptr);
    engine::ObjectRef<TutMenuManager> self = this;
    engine::DelayedCall(gameObject(), 1, [self] {
        if (TutMenuManager* t = self.Get()) t->ShowTutItemBuild();
    });
    RemoteConfigManager::Log("step_1");
    SetOrder(btnIconBuild, kControlRest);
}

// Entry through the building tab. It holds back until isWin is false, which AfterWin brings about
// once its effects have played.
engine::Routine TutMenuManager::ShowTutTabControl() {
    if (TutDone()) co_return;
    co_await engine::WaitUntil([] { return !DataManager::isWin; });
    isTutRunning = true;
    Show(tutIconBuild, true);
    AddCanvas(toggleBuild, kLiftedTab);
    Wait(toggleBuild);
    Listen(toggleBuild, &TutMenuManager::TapToggleBuild);
}

void TutMenuManager::TapToggleBuild() {
    // SuggestBuilding uses the same overlay and the same tab. TutDone() keeps this listener out of
    // that later hint, which appears only once the tutorial is complete.
    if (isTutBuildDone() || TutDone() || !Shown(tutIconBuild)) return;
    Show(tutIconBuild, false);
    SetOrder(toggleBuild, kTabRest);
    Wait(nullptr);
    ShowTutItemBuild();
}

// Suggests the building tab to a player who has finished the tutorial. The waits let the win
// effects, any other running effect and open popups finish before the hint appears.
engine::Routine TutMenuManager::SuggestBuilding() {
    co_await engine::NextFrame();
    if (Store().GetInt(PlayerPrefManager::SuggestBuilding) == 1 || !TutDone()) co_return;
    // Counts only openings that pass the check above: the first three return, and the fourth is
    // the first to go on. The counter is static, so it carries over when the menu is rebuilt, but
    // it is not stored.
    if (++count <= 3) co_return;
    co_await engine::WaitUntil([] { return !DataManager::isWin; });
    co_await engine::WaitUntil(
        [] { return !MenuManager::Instance || !MenuManager::Instance->isEffectDone; });
    co_await engine::Wait(2);
    co_await engine::WaitUntil(
        [] { return !PopupManager::Instance || PopupManager::Instance->statePP == 0; });
    // Read after all the waits, so the amount is the current one and not that of when the menu
    // opened.
    if (!ButtonBuilding::Instance || ButtonBuilding::Instance->amount == 0) co_return;
    Show(tutIconBuild, true);
    // Marks an effect as running while the hint is up, the same flag this routine waited on;
    // TapSuggest clears it.
    if (MenuManager::Instance) MenuManager::Instance->isEffectDone = true;
    AddCanvas(toggleBuild, kLiftedTab);
    Wait(toggleBuild);
    Listen(toggleBuild, &TutMenuManager::TapSuggest);
}

void TutMenuManager::TapSuggest() {
    if (Store().GetInt(PlayerPrefManager::SuggestBuilding) == 1) return;
    Show(tutIconBuild, false);
    SetOrder(toggleBuild, kTabRest);
    Wait(nullptr);
    // Stored only on the tap. A suggestion left untapped can return at the next opening, since
    // count is already above 3.
    Store().SetInt(PlayerPrefManager::SuggestBuilding, 1);
    if (MenuManager::Instance) MenuManager::Instance->isEffectDone = false;
}

// Offers the free-gold hint at exactly level 7, until TutGoldFree is set. It gives up quietly if
// the shop popup or its control cannot be found.
engine::Routine TutMenuManager::ShowTutShop() {
    DataManager* data = DataManager::Instance;
    if (!data || data->playerData.level != 7) co_return;
    if (DataManager::isWin) isTutRunning = true;
    co_await engine::WaitUntil([] { return !DataManager::isWin; });
    co_await engine::Wait(1);
    if (Store().GetInt(PlayerPrefManager::TutGoldFree) != 0) co_return;
    // The shop's free-gold control, when this build has a shop popup to lift it from.
    engine::GameObject* freeGold =
        PopupManager::Instance ? PopupManager::Instance->FindPopup(PopupType::PopupShop) : nullptr;
    if (freeGold) freeGold = freeGold->Find("BtnGoldFree");
    if (!freeGold) co_return;
    Show(tutGoldFree, true);
    AddCanvas(freeGold, kLiftedShop);
    // The whole control is lifted, but the tap is taken from its third child when it has one; with
    // two children or fewer the control itself is used.
    engine::GameObject* button = freeGold->transform.childCount() > 2
                                     ? freeGold->transform.GetChild(2)->gameObject()
                                     : freeGold;
    Wait(button);
    Listen(button, &TutMenuManager::TapGoldFree);
}

void TutMenuManager::TapGoldFree() {
    // Repeat taps on the free-gold button stop here once the hint has been answered.
    if (Store().GetInt(PlayerPrefManager::TutGoldFree) == 1) return;
    Show(tutGoldFree, false);
    Wait(nullptr);
    Store().SetInt(PlayerPrefManager::TutGoldFree, 1);
    isTutRunning = false;
}

}  // namespace game
