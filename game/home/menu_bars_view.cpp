// The menu's top bar and tab bar.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_look.h"
#include "game/home/chapter_manager.h"
#include "game/home/menu_manager.h"
#include "game/home/menu_views.h"
#include "game/home/tab_control.h"
#include "game/home/tab_main.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// The fill, the star and the track all derive from this size, so changing it keeps them aligned.
constexpr Vec2 kStarBarSize{380, 54};
constexpr Vec2 kIconGlyph{110, 110};

// The star bar: a dark track, a gold fill and the count over it, a star at its left end.
void AddStarBar(GameObject* bar, TabMain* map) {
    GameObject* track = PlaceUI(bar, "StarBar", {-100, -42}, kStarBarSize);
    auto* back = track->AddComponent<engine::Image>();
    back->color = engine::Color::FromHex(menulook::kOutline);
    // The track, fill and icons are decoration; with raycasts off they do not catch clicks meant
    // for what lies beneath.
    back->raycastTarget = false;
    // Taking 12 off each side of the size gives a 368 by 42 fill, which leaves a 6 unit outline of
    // the track all round.
    GameObject* fillObj = PlaceUI(track, "Process", {0, 0}, kStarBarSize - Vec2{12, 12});
    // The map keeps pointers to the fill and the count, so it can update both after this function
    // returns.
    map->process = fillObj->AddComponent<engine::Image>();
    map->process->color = engine::Color::FromHex(menulook::kGold);
    map->process->fillMethod = engine::Image::FillMethod::Horizontal;
    // The bar starts empty, matching the "0/10" placeholder below.
    map->process->fillAmount = 0;
    map->process->raycastTarget = false;
    map->txtStars = AddLightLabel(track, "TxtStars", "0/10", {0, 0}, {300, 50}, 40);
    // Half of 380 plus 10 puts the star's centre at -200, just past the track's left end at -190.
    AddIcon(track, "Star", "icon_star", {-kStarBarSize.x / 2 - 10, 0}, 96)->raycastTarget = false;
}

// One tab icon: its background (the sprite that marks it selected) and its glyph.
GameObject* AddTabIcon(GameObject* bar, const char* name, const char* glyph, float x, bool high,
                       TabControl* tabs) {
    // Offsets are measured from the bar's top edge, so the selected icon at -90 sits 30 units
    // above the others at -120.
    GameObject* icon = AnchoredUI(bar, name, {0.5f, 1}, {x, high ? -90.0f : -120.0f}, {220, 190});
    icon->AddComponent<engine::Image>()->sprite = high ? tabs->sprHigh : tabs->sprNormal;
    AddIcon(icon, "Glyph", glyph, {0, 4}, kIconGlyph.x)->raycastTarget = false;
    // Size and background come from the TabControl, so an icon built as selected starts with the
    // values held there.
    const float scale = high ? tabs->valueScale.x : tabs->valueNormal.x;
    icon->transform.localScale = {scale, scale, 1};
    icon->AddComponent<ButtonSoundClick>();
    icon->AddComponent<engine::Button>();
    return icon;
}

}  // namespace

GameObject* BuildTopBar(GameObject* canvas, TabMain* map, MenuManager* menu) {
    // Half the bar's height plus 10 below the top anchor leaves a gap of 10 above the bar.
    GameObject* bar = AnchoredUI(canvas, "BarUI", {0.5f, 1}, {0, -menulook::kTopBarHeight / 2 - 10},
                                 {1050, menulook::kTopBarHeight});
    bar->AddComponent<engine::Image>()->sprite = "panel";
    engine::Button* settings =
        AddRoundButton(bar, "ButtonSetting", "button_round", "icon_settings", {-435, 0}, 130);
    BindClick(settings, menu, &MenuManager::ButtonSetting);
    map->txtNameChap = AddPanelText(bar, "TxtNameChap", "", {-110, 38}, {440, 70}, 52, true);
    AddStarBar(bar, map);
    // The ChapterManager must already exist under the map when the bar is built, otherwise no
    // level label is made. "Level 1" is only a placeholder until LoadLevel writes the real level.
    if (auto* chapters = map->gameObject()->Find("ChapterManager"))
        if (auto* manager = chapters->GetComponent<ChapterManager>())
            manager->txtLevel = AddPanelText(bar, "TxtLevel", "Level 1", {330, -52}, {300, 56}, 40);
    return bar;
}

TabControl* BuildTabBar(GameObject* canvas, TabMain* map, GameObject* collectionPage) {
    GameObject* bar = AnchoredUI(canvas, "TabControl", {0.5f, 0}, {0, menulook::kTabBarHeight / 2},
                                 {1080, menulook::kTabBarHeight});
    auto* back = bar->AddComponent<engine::Image>();
    back->color = engine::Color::FromHex(menulook::kPanel);
    GameObject* edge = AnchoredUI(bar, "Edge", {0.5f, 1}, {0, -3}, {1080, 6});
    auto* line = edge->AddComponent<engine::Image>();
    line->color = engine::Color::FromHex(menulook::kOutline);
    line->raycastTarget = false;

    auto* tabs = bar->AddComponent<TabControl>();
    // The sprite names must be set before the AddTabIcon calls, which read them for each icon's
    // background.
    tabs->sprNormal = "tab_normal";
    tabs->sprHigh = "tab_high";
    tabs->tabMain = map->gameObject();
    tabs->tabRight = collectionPage;
    // Home is the one icon built as selected; the other two mirror each other about the centre at
    // plus and minus kIconX.
    tabs->iconMain = AddTabIcon(bar, "IconMain", "icon_home", 0, true, tabs);
    tabs->iconLeft = AddTabIcon(bar, "IconLeft", "icon_hammer", TabControl::kIconX, false, tabs);
    tabs->iconRight =
        AddTabIcon(bar, "IconRight", "icon_collection", -TabControl::kIconX, false, tabs);
    const struct {
        GameObject* icon;
        int tab;
    } binds[] = {{tabs->iconMain, TabControl::Home},
                 {tabs->iconRight, TabControl::Collection},
                 {tabs->iconLeft, TabControl::Building}};
    // A click may arrive after the TabControl is destroyed, so the listeners hold a reference they
    // can test and then do nothing.
    engine::ObjectRef<TabControl> ref = tabs;
    for (const auto& b : binds) {
        // The listener needs its own copy of the tab number, because binds is gone once this
        // function returns.
        const int tab = b.tab;
        b.icon->GetComponent<engine::Button>()->onClick.AddListener([ref, tab] {
            if (TabControl* live = ref.Get()) live->SwitchTab(tab);
        });
    }
    return tabs;
}

}  // namespace game
