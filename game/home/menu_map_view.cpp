// The chapter map's objects: background and sheets, the chapter pictures, the home-tab
// controls, the arrows and the unlock celebration.
#include <string>

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_look.h"
#include "game/core/popup_manager.h"
#include "game/economy/reward_templates.h"
#include "game/home/chapter_manager.h"
#include "game/home/menu_content.h"
#include "game/home/menu_looks.h"
#include "game/home/menu_manager.h"
#include "game/home/menu_views.h"
#include "game/home/tab_main.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kRootSize{1800, 2200};
constexpr Vec2 kPictureSize{1500, 1765};
// The picture sits a little high in its place, clear of the play button below it.
constexpr float kPictureRaise = 150;
// A sheet turns about a point far below the screen, so at its rest angle it lies wholly beside
// the screen and on its way across it sweeps over all of it.
constexpr Vec2 kSheetSize{2400, 5700};
// A sheet's lower edge is placed at -4460 and it is 5700 tall, so when upright its top stands 1240
// above the point it is placed from.
constexpr float kSheetPivotY = -4460;
constexpr Vec2 kPlaySize{620, 210};
// Counted up from the map's lower edge, where AddPlayButton anchors the button, so it moves with
// the height of the tab bar.
constexpr float kPlayY = menulook::kTabBarHeight + 170;
// The reward buttons show from these levels on.
constexpr int kRewardButtonLevel = 1;
constexpr int kStreakButtonLevel = 8;
const engine::Color kAfarTint{0.55f, 0.56f, 0.64f, 1};

// The fill takes its parent's whole area, so it must not be a raycast target or it would catch
// taps meant for what lies beneath.
engine::Image* AddFill(GameObject* parent, const char* name, engine::Color color) {
    GameObject* obj = engine::CreateUIObject(name, parent);
    engine::RectTransform::Of(obj)->StretchToParent();
    auto* image = obj->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Image* AddSheet(GameObject* parent, const char* name, float restAngle) {
    GameObject* obj = PlaceUI(parent, name, {0, kSheetPivotY}, kSheetSize);
    auto* rect = engine::RectTransform::Of(obj);
    rect->pivot = Vec2{0.5f, 0};
    // The position is given again once the pivot has moved, so that it is the middle of the lower
    // edge that lies at kSheetPivotY and the sheet turns about that point.
    rect->SetAnchoredPosition({0, kSheetPivotY});
    obj->transform.localRotationZ = restAngle;
    auto* image = obj->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->enabled = false;
    // SheetLook gets the same angle the sheet was just turned to. It therefore finds no difference
    // at first and leaves the image off until something turns the sheet.
    obj->AddComponent<SheetLook>()->restAngle = restAngle;
    return image;
}

// A chapter's picture: first as seen from afar (greyed, locked), then as reached.
GameObject* AddChapter(GameObject* root, int index, const MenuChapterLook& look) {
    // Chapter 0 starts in the middle and the others wait at kAway to the side. Object names count
    // from 0 but the label counts from 1, so "Chapter0" reads "Chapter 1".
    GameObject* chapter =
        PlaceUI(root, "Chapter" + std::to_string(index),
                {index == 0 ? 0 : TabMain::kAway, TabMain::kPictureY}, kPictureSize);
    GameObject* afar = PlaceUI(chapter, "Afar", {0, kPictureRaise}, kPictureSize);
    auto* greyed = afar->AddComponent<engine::Image>();
    greyed->sprite = look.picture;
    greyed->color = kAfarTint;
    greyed->preserveAspect = true;
    greyed->raycastTarget = false;
    AddIcon(afar, "Lock", "icon_lock", {0, 120}, 300)->raycastTarget = false;
    AddLightLabel(afar, "TxtChapter", "Chapter " + std::to_string(index + 1), {0, -150}, {900, 160},
                  110);

    GameObject* reached = PlaceUI(chapter, "Reached", {0, kPictureRaise}, kPictureSize);
    auto* picture = reached->AddComponent<engine::Image>();
    picture->sprite = look.picture;
    picture->preserveAspect = true;
    picture->raycastTarget = false;

    // Just one of the two views is active at a time, and to begin with only chapter 0 is shown as
    // reached.
    afar->SetActive(index != 0);
    reached->SetActive(index == 0);
    return chapter;
}

engine::Button* AddArrow(GameObject* map, const char* name, float x, bool pointsLeft) {
    engine::Button* arrow = AddRoundButton(map, name, "button_round_green", "icon_arrow", {x, 40});
    // The icon is turned half a circle for the left arrow, so both directions share one picture.
    // "Icon" is the name AddRoundButton gives that child.
    if (pointsLeft)
        if (GameObject* icon = arrow->gameObject()->Find("Icon"))
            icon->transform.localRotationZ = 180;
    // Arrows start hidden; whoever moves between chapters has to show the ones that lead
    // somewhere.
    arrow->gameObject()->SetActive(false);
    return arrow;
}

// The play button with its two labels.
GameObject* AddPlayButton(GameObject* map, MenuManager* menu) {
    GameObject* play = AnchoredUI(map, "ButtonPlay", {0.5f, 0}, {0, kPlayY}, kPlaySize);
    menu->btnPlay = play->AddComponent<engine::Image>();
    // The sprite name is copied now, so the menu's sprNormalPlay must be set before the map is
    // built. SetLevelhard later replaces the sprite and the "LEVEL 1" text.
    menu->btnPlay->sprite = menu->sprNormalPlay;
    // For a button 210 high this is 0.0467 * 210, about 9.8 units above its middle, and it grows
    // with the button's height.
    const float raise = (0.5f - 0.4533f) * kPlaySize.y;
    menu->txtPlay = AddLightLabel(play, "TxtPlay", "LEVEL 1", {0, raise},
                                  {kPlaySize.x - 60, kPlaySize.y - 40}, 84);
    menu->txtPlayHard =
        AddLightLabel(play, "TxtPlayHard", "LEVEL 1", {0, raise + 14}, {kPlaySize.x - 60, 110}, 84);
    // "HARD" is a child of the hard label, so SetLevelhard shows and hides both by switching that
    // label alone.
    AddLightLabel(menu->txtPlayHard->gameObject(), "Hard", "HARD", {0, -78}, {300, 60}, 40);
    menu->txtPlayHard->gameObject()->SetActive(false);
    play->AddComponent<ButtonSoundClick>();
    BindClick(play->AddComponent<engine::Button>(), menu, &MenuManager::ButtonPlay);
    return play;
}

// The badge beside Play: the next win here gives a piece.
GameObject* AddPiecesBadge(GameObject* map) {
    // MenuManager::Awake hides this object through its pieces field when the next win gives no
    // piece.
    GameObject* badge = AnchoredUI(map, "Pieces", {0.5f, 0}, {370, kPlayY + 60}, {150, 150});
    AddIcon(badge, "Icon", "icon_puzzle", {0, 0}, 120)->raycastTarget = false;
    AddLightLabel(badge, "TxtMore", "+1", {44, -44}, {100, 70}, 52);
    return badge;
}

// The shop and daily reward buttons keep their reward's time and badge.
engine::Button* AddRewardButton(GameObject* column, PopupType popup) {
    if (popup == PopupType::PopupShop) return BuildButtonShop(column, kRewardButtonLevel);
    if (popup == PopupType::PopupDailyReward)
        return BuildButtonDailyReward(column, kRewardButtonLevel);
    // Null tells AddSideButtons to make a plain round button itself.
    return nullptr;
}

// One round button down the left side for each menu popup this build has.
GameObject* AddSideButtons(GameObject* map, MenuManager* menu) {
    GameObject* column = AnchoredUI(map, "SideButtons", {0, 0.5f}, {110, 0}, {170, 800});
    // Holding the handler as a member pointer lets one loop build and bind every row of the table.
    struct Side {
        PopupType popup;
        const char* name;
        const char* icon;
        void (MenuManager::*action)();
    };
    const Side sides[] = {
        {PopupType::PopupLevelSelect, "ButtonLevel", "icon_levels", &MenuManager::ButtonLevel},
        {PopupType::PopupShop, "ButtonShop", "icon_coin", &MenuManager::ButtonShop},
        {PopupType::PopupDailyReward, "ButtonDailyRewards", "icon_star",
         &MenuManager::ButtonDailyRewards},
        {PopupType::PopupPieceCollection, "ButtonsPieceMode", "icon_puzzle",
         &MenuManager::ButtonsPieceMode},
    };
    // The height moves down only after a button is made, so a popup that is left out leaves no
    // gap. With all four the buttons stand at 300, 120, -60 and -240, and the streak button at
    // -420; without the shop the last two come up to -60 and -240.
    float y = 300;
    for (const Side& side : sides) {
        const std::string path =
            std::string(PopupManager::kResourcePrefix) + PopupTypeName(side.popup);
        if (!engine::Resources::Has(path)) continue;
        engine::Button* button = AddRewardButton(column, side.popup);
        if (!button) button = AddRoundButton(column, side.name, "button_round", side.icon, {0, y});
        // The reward builders are not told a position, so their buttons are put in line here; for
        // a round button this repeats the place it already has.
        engine::RectTransform::Of(button->gameObject())->SetAnchoredPosition({0, y});
        BindClick(button, menu, side.action);
        y -= 180;
    }
    // The streak button follows the others at whatever height is left, and it is given no
    // MenuManager handler here, unlike those in the table.
    if (engine::Resources::Has("Popups/PopupRewardStreal")) {
        engine::Button* streak = BuildButtonRewardStreal(column, kStreakButtonLevel);
        engine::RectTransform::Of(streak->gameObject())->SetAnchoredPosition({0, y});
    }
    return column;
}

// The celebration of a chapter opened for building.
void AddCelebration(GameObject* map, TabMain* tab) {
    // The light is created after the chapter root and would draw over it. Taking the root's
    // sibling index puts it just in front in the order, and so behind in the picture. That needs
    // tab->chapterRoot to be set already; with it null the light stays on top.
    GameObject* light = PlaceUI(map, "Light", {0, 60}, {1500, 1500});
    auto* glow = light->AddComponent<engine::Image>();
    glow->sprite = "effect_glow";
    glow->raycastTarget = false;
    light->AddComponent<SpinLook>()->degreesPerSecond = 25;
    // The glow shines from behind the chapter.
    if (tab->chapterRoot)
        light->transform.SetSiblingIndex(tab->chapterRoot->transform.GetSiblingIndex());
    light->SetActive(false);
    tab->light = light;

    GameObject* firework = PlaceUI(map, "Firework", {0, 60}, {1080, 1400});
    const Vec2 bursts[] = {{-380, 420}, {390, 470},   {-420, -180}, {420, -120},
                           {-60, 500},  {-300, -470}, {330, -520}};
    for (int i = 0; i < int(std::size(bursts)); ++i) {
        // i % 3 gives sizes of 110, 135 and 160 in turn, so neighbouring sparks differ.
        engine::Image* spark = AddIcon(firework, ("Spark" + std::to_string(i)).c_str(),
                                       "effect_sparkle", bursts[i], 110 + 25 * (i % 3));
        spark->raycastTarget = false;
        auto* pulse = spark->gameObject()->AddComponent<PulseLook>();
        pulse->scale = 1.5f;
        // Each spark starts 0.13 s after the one before, the seventh at 0.78 s, so they twinkle
        // out of step instead of beating together.
        pulse->delay = 0.13f * float(i);
    }
    // Where the hidden top bar was, clear of the chapter's piece bar.
    AddLightLabel(firework, "TxtDone", "Chapter complete!", {0, 780}, {1000, 160}, 100);
    firework->SetActive(false);
    tab->firework = firework;

    // Under the chapter picture, clear of its buildings.
    engine::Button* next = AddPrimaryButton(map, "ButtonNextChap", "Next", {0, -700});
    BindClick(next, tab, &TabMain::NextChapter);
    next->gameObject()->SetActive(false);
    tab->btnNextChap = next->gameObject();

    // A flash of light: the outlined sparkle drawn this big would be a dark blot.
    GameObject* unlock = PlaceUI(map, "EffectUnlock", {0, 60}, {1100, 1100});
    auto* burst = unlock->AddComponent<engine::Image>();
    burst->sprite = "effect_glow";
    burst->raycastTarget = false;
    // BurstLook hides its object again after its 1.2 s, so activating the effect is all that is
    // needed to play it, and it can be played again.
    unlock->AddComponent<BurstLook>();
    unlock->SetActive(false);
    tab->effectUnlock = unlock;

    GameObject* star = PlaceUI(map, "EffectStar", {0, 300}, {300, 300});
    star->AddComponent<engine::Image>()->sprite = "icon_star";
    star->AddComponent<BurstLook>();
    star->SetActive(false);
    tab->effectStar = star;
}

// Clouds drifting round the map.
void AddSurroundings(GameObject* map, TabMain* tab) {
    const struct {
        Vec2 at;
        float width;
    } clouds[] = {{{-430, 560}, 360}, {{450, 380}, 300}, {{-470, -330}, 280}};
    for (int i = 0; i < int(std::size(clouds)); ++i) {
        // The height follows the width at 340 to 600, so the cloud 360 wide is 204 high and the
        // picture keeps its shape.
        GameObject* cloud = PlaceUI(map, ("Envi" + std::to_string(i)).c_str(), clouds[i].at,
                                    {clouds[i].width, clouds[i].width * 340 / 600});
        auto* image = cloud->AddComponent<engine::Image>();
        image->sprite = "cloud";
        // Only the alpha is changed, which leaves the sprite's tint as it was.
        image->color.a = 0.85f;
        image->raycastTarget = false;
        tab->listEnvi.push_back(cloud);
    }
}

}  // namespace

GameObject* AnchoredUI(GameObject* parent, const char* name, Vec2 anchor, Vec2 position,
                       Vec2 size) {
    GameObject* obj = engine::CreateUIObject(name, parent);
    auto* rect = engine::RectTransform::Of(obj);
    // With both anchors on one point the rect does not stretch, so sizeDelta is its actual size
    // and position is an offset from that point. An anchor of {0.5, 0} is the middle of the
    // parent's lower edge, {0, 0.5} the middle of its left side.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return obj;
}

engine::Button* AddRoundButton(GameObject* parent, const char* name, const char* sprite,
                               const char* icon, Vec2 position, float size) {
    GameObject* obj = PlaceUI(parent, name, position, {size, size});
    obj->AddComponent<engine::Image>()->sprite = sprite;
    // The icon is lifted in proportion to the button: at size 200 it sits about 7.1 units above
    // the middle and is 110 across.
    const float raise = (0.5f - 0.4643f) * size;
    AddIcon(obj, "Icon", icon, {0, raise}, size * 0.55f)->raycastTarget = false;
    obj->AddComponent<ButtonSoundClick>();
    // The button comes back without a click handler; the caller binds one.
    return obj->AddComponent<engine::Button>();
}

// Builds the map from back to front, since later children draw over earlier ones: background,
// sheets, clouds, chapters, then controls and celebration. Along the way it fills the fields of
// TabMain and of the given menu, which must not be null.
TabMain* BuildChapterMap(GameObject* canvas, const MenuContent& content, MenuManager* menu) {
    GameObject* map = engine::CreateUIObject("TabMain", canvas);
    engine::RectTransform::Of(map)->StretchToParent();
    auto* tab = map->AddComponent<TabMain>();
    // listColor and listChapter each get one entry per chapter in the same order, so one chapter
    // number indexes both.
    for (const MenuChapterLook& look : content.chapters) tab->listColor.push_back(look.color);

    // Content with no chapters, as before any load, has no first colour to take, and front() on an
    // empty vector is undefined; white stands in.
    tab->bgItem = AddFill(map, "BgItem",
                          tab->listColor.empty() ? engine::Color::White() : tab->listColor.front());
    // Its colour is drawn as the world's sky (TabMain::ShowSky), under the plane.
    tab->bgItem->enabled = false;
    tab->bgRotateRight = AddSheet(map, "BgRotateRight", TabMain::kSheetRest);
    tab->bgRotateLeft = AddSheet(map, "BgRotateLeft", -TabMain::kSheetRest);
    AddSurroundings(map, tab);

    GameObject* root = PlaceUI(map, "ChapterRoot", {0, 0}, kRootSize);
    // Replaces the position just given to PlaceUI, so the map opens zoomed out in both place and
    // scale.
    root->transform.localPosition = TabMain::kZoomOut;
    root->transform.localScale = {TabMain::kZoomOutScale, TabMain::kZoomOutScale, 1};
    tab->chapterRoot = root;
    for (int i = 0; i < int(content.chapters.size()); ++i)
        tab->listChapter.push_back(AddChapter(root, i, content.chapters[i]));

    GameObject* play = AddPlayButton(map, menu);
    // Must come before listUI is filled, which copies this pointer.
    menu->pieces = AddPiecesBadge(map);
    tab->listUI = {play, menu->pieces, AddSideButtons(map, menu)};

    BindClick(AddArrow(map, "ButtonRight", 460, false), tab, &TabMain::ButtonRight);
    BindClick(AddArrow(map, "ButtonLeft", -460, true), tab, &TabMain::ButtonLeft);
    // The arrows are found again by name, so these strings must match the ones passed to AddArrow
    // above.
    tab->buttonRight = map->Find("ButtonRight");
    tab->buttonLeft = map->Find("ButtonLeft");
    AddCelebration(map, tab);

    // Added last, once the lists, arrows and celebration objects of TabMain are filled in.
    GameObject::Create("ChapterManager", map)->AddComponent<ChapterManager>();
    return tab;
}

}  // namespace game
