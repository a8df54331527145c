/*
 * Switches the menu between the home, collection and building tabs by restyling the three icons
 * and showing, hiding or rescaling the tab contents. SwitchTab routes an icon press to one of
 * three tab methods; each records the tab in count, tells TabMain or the menu links what changed,
 * dims two icons and selects the third. After a win, Start takes another path, a frame later, and
 * puts the building tab in place without icon tweens. SetTut is the entry for the first tutorial
 * and leaves the icons' sprites and positions alone while a tutorial exists.
 */
#include "game/home/tab_control.h"

#include "engine/core/object_ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/home/menu_links.h"
#include "game/home/tab_main.h"
#include "game/services/log_event_firebase.h"

namespace game {

namespace {

using engine::Vec2;
using engine::Vec3;

// The icons rest at y -120, with collection at x -340 and building at x 340. Selecting one raises
// it by 30 to y -90 and keeps its x.
constexpr Vec2 kHomeAt{0, TabControl::kRestY};
constexpr Vec2 kCollectionAt{-TabControl::kIconX, TabControl::kRestY};
constexpr Vec2 kBuildingAt{TabControl::kIconX, TabControl::kRestY};

Vec2 Selected(Vec2 at) {
    return {at.x, TabControl::kSelectedY};
}

}  // namespace

void TabControl::Awake() {
    Instance = this;
}

void TabControl::OnDestroy() {
    // Cleared only while it still points here, so a newer bar that has already registered itself
    // is kept.
    if (Instance == this) Instance = nullptr;
}

void TabControl::Start() {
    if (DataManager::isWin) StartRoutine(DefaultAfterWin());
}

engine::Routine TabControl::DefaultAfterWin() {
    // TabDefaultWin zooms on the chapter index that TabMain::Start sets, so it runs a frame later
    // and not inside this Start.
    co_await engine::NextFrame();
    TabDefaultWin();
}

void TabControl::SetSprite(engine::GameObject* icon, const std::string& sprite) {
    auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    image->sprite = sprite;
    // The rect is sized again after each swap, so it follows the new sprite and does not stretch
    // it to the old size.
    image->SetNativeSize();
}

void TabControl::MoveTo(engine::GameObject* icon, Vec2 at, float seconds) {
    auto* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // The anchored position moves with the transform, so the same offset reaches it.
    const Vec2 by = at - rect->anchoredPosition();
    // The offset starts from where the icon is now. An icon resting at anchored y -120 and sent to
    // -90 gets an offset of 30, added to its local y.
    const Vec3 from = icon->transform.localPosition;
    engine::Tween::LocalMove(icon->transform, {from.x + by.x, from.y + by.y, from.z}, seconds);
}

void TabControl::Dim(engine::GameObject* icon, Vec2 at) {
    if (!icon) return;
    SetSprite(icon, sprNormal);
    engine::Tween::Scale(icon->transform, valueNormal, timeMove);
    MoveTo(icon, at, timeMove);
}

// Runs a chain: the icon grows to valueScale, then shakes towards valueScale plus kPulse (1.13,
// 1.13, 1.1 with the default values), and only then may the piece effect start. TabHome alone asks
// for that effect.
void TabControl::Select(engine::GameObject* icon, Vec2 at, bool pieceEffect) {
    if (!icon) return;
    SetSprite(icon, sprHigh);
    MoveTo(icon, at, timeMove);
    // The icon may be destroyed before the growth ends, so the callback looks it up again through
    // a reference.
    engine::ObjectRef<engine::GameObject> ref = icon;
    const Vec3 pulse = valueScale + kPulse;
    engine::Tween::Scale(icon->transform, valueScale, timeMove)
        .OnComplete([ref, pulse, pieceEffect] {
            engine::GameObject* live = ref.Get();
            if (!live) return;
            engine::Tween::Scale(live->transform, pulse, kPulseSeconds)
                .SetEase(engine::Ease::Shake)
                .OnComplete([pieceEffect] {
                    if (pieceEffect && TabMain::Instance && TabMain::Instance->isAfterWin)
                        MenuLinks::Call(MenuLinks::PiecesShowEffect);
                });
        });
}

void TabControl::Place(engine::GameObject* icon, const std::string& sprite, Vec3 scale, Vec2 at) {
    if (!icon) return;
    // A tween still running on the icon would overwrite the scale and position set below.
    engine::Tween::Kill(icon->transform);
    SetSprite(icon, sprite);
    icon->transform.localScale = scale;
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
}

void TabControl::SwitchTab(int id) {
    switch (id) {
        case Home:
            TabHome();
            break;
        case Collection:
            TabRight();
            break;
        case Building:
            TabLeft();
            break;
        default:
            break;
    }
}

void TabControl::TabHome() {
    count = Home;
    if (tabLeft) tabLeft->SetActive(false);
    if (tabRight) tabRight->SetActive(false);
    if (tabMain) tabMain->transform.localScale = {1, 1, 1};
    if (TabMain::Instance) TabMain::Instance->LoadChapterEffect();
    MenuLinks::Call(MenuLinks::ResetClick);
    Dim(iconRight, kCollectionAt);
    Dim(iconLeft, kBuildingAt);
    Select(iconMain, Selected(kHomeAt), true);
    if (MenuLinks::SetBtnX) MenuLinks::SetBtnX(false);
}

void TabControl::TabRight() {
    count = Collection;
    if (MenuLinks::TutRunning()) return;
    // The map object stays active at zero scale, so the other ways into a tab set its scale back
    // to one.
    if (tabMain) tabMain->transform.localScale = {0, 0, 0};
    if (tabRight) tabRight->SetActive(true);
    if (tabLeft) tabLeft->SetActive(false);
    Dim(iconMain, kHomeAt);
    Dim(iconLeft, kBuildingAt);
    Select(iconRight, Selected(kCollectionAt), false);
}

void TabControl::TabLeft() {
    count = Building;
    if (MenuLinks::TutBuildDone()) return;
    if (TabMain::Instance) TabMain::Instance->ClickItemChapter();
    if (tabRight) tabRight->SetActive(false);
    if (tabMain) tabMain->transform.localScale = {1, 1, 1};
    Dim(iconMain, kHomeAt);
    Dim(iconRight, kCollectionAt);
    DelegateManager::CallDlgShowHammer(true);
    Select(iconLeft, Selected(kBuildingAt), false);
}

// Ends in the same layout as TabLeft, but icons and map jump there. It calls SetChapterBuilding
// because ClickItemChapter does nothing while isWin is set.
void TabControl::TabDefaultWin() {
    count = Building;
    if (MenuLinks::TutBuildDone()) return;
    if (TabMain::Instance) TabMain::Instance->SetChapterBuilding();
    if (tabRight) tabRight->SetActive(false);
    if (tabMain) tabMain->transform.localScale = {1, 1, 1};
    Place(iconMain, sprNormal, valueNormal, kHomeAt);
    Place(iconRight, sprNormal, valueNormal, kCollectionAt);
    DelegateManager::CallDlgShowHammer(true);
    Place(iconLeft, sprHigh, valueScale, Selected(kBuildingAt));
}

void TabControl::SetTut() {
    if (TabMain::Instance) TabMain::Instance->ShowChapterTut();
    if (tabRight) tabRight->SetActive(false);
    if (tabMain) tabMain->transform.localScale = {1, 1, 1};
    if (MenuLinks::HasTutorial()) {
        // The tutorial takes the bar on from here.
        if (iconLeft) engine::Tween::Scale(iconLeft->transform, valueScale, timeMove);
        if (iconMain) engine::Tween::Scale(iconMain->transform, valueNormal, timeMove);
        if (iconRight) engine::Tween::Scale(iconRight->transform, valueNormal, timeMove);
    } else {
        // Without one the bar shows the building tab the map is on.
        count = Building;
        Dim(iconMain, kHomeAt);
        Dim(iconRight, kCollectionAt);
        Select(iconLeft, Selected(kBuildingAt), false);
    }
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogShopSkin(-1, 1);
}

}  // namespace game
