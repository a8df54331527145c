// The collection page and the world-map intro.
#include <string>

#include "engine/core/world.h"
#include "engine/render/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/button_sound_click.h"
#include "game/core/cloud_cover.h"
#include "game/core/popup_look.h"
#include "game/home/menu_content.h"
#include "game/home/menu_looks.h"
#include "game/home/menu_views.h"
#include "game/home/tab_left.h"
#include "game/home/world_map_intro.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kPageSize{1020, 1400};
constexpr int kIntroSorting = 60;  // over the popups, under the transition
constexpr const char* kSpace = "#22305C";
constexpr const char* kLand = "#BFE8FF";  // the sky over the land, once inside the globe

// The grey sprite stays on the button and the green child covers it while active. That child comes
// back through `mark` so the caller can switch it. It is left shown here, and BuildCollectionPage
// hides the one whose page starts closed.
engine::Button* AddPageToggle(GameObject* page, const char* name, const char* label, float x,
                              GameObject*& mark) {
    engine::Button* button = AddSecondaryButton(page, name, label, {x, 610});
    GameObject* obj = button->gameObject();
    obj->GetComponent<engine::Image>()->sprite = "button_grey";
    // The green face of the page that is open, under the label.
    GameObject* face = PlaceUI(obj, "Mark", {0, 0}, engine::RectTransform::Of(obj)->sizeDelta);
    auto* green = face->AddComponent<engine::Image>();
    green->sprite = "button_green";
    green->raycastTarget = false;
    // Siblings draw in order and the label is there first; left last, the face would paint over
    // it.
    face->transform.SetAsFirstSibling();
    mark = face;
    return button;
}

// Wide enough for its label on one line, the advert badge at its right end.
void WidenOffer(GameObject* button) {
    constexpr float kWidth = 540;
    auto* rect = engine::RectTransform::Of(button);
    // A button 400 wide grows by 140: the label widens by the full 140, while the icon moves by
    // 70, since widening about the centre shifts the right edge by half the growth.
    const float grow = kWidth - rect->sizeDelta.x;
    rect->sizeDelta = Vec2{kWidth, rect->sizeDelta.y};
    if (GameObject* label = button->Find("Label")) {
        auto* l = engine::RectTransform::Of(label);
        l->sizeDelta = Vec2{l->sizeDelta.x + grow, l->sizeDelta.y};
    }
    if (GameObject* icon = button->Find("Icon")) icon->transform.localPosition.x += grow / 2;
}

// A scrolling list whose content is laid out as a grid, filled from its top.
GameObject* AddScrollGrid(GameObject* page, const char* name, Vec2 at, Vec2 size, Vec2 cell,
                          engine::ScrollRect*& scroll) {
    GameObject* view = PlaceUI(page, name, at, size);
    auto* hit = view->AddComponent<engine::Image>();
    // Invisible, yet still a raycast target, so a drag that starts in a gap between cells can
    // scroll the list.
    hit->color = {0, 0, 0, 0};
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = engine::CreateUIObject("Content", view);
    auto* rect = engine::RectTransform::Of(content);
    // Anchors and pivot sit on the view's top edge, so extra rows extend the content downward and
    // the first row stays put. With the anchors stretched sideways, a width of 0 in sizeDelta
    // means as wide as the view.
    rect->anchorMin = Vec2{0, 1};
    rect->anchorMax = Vec2{1, 1};
    rect->pivot = Vec2{0.5f, 1};
    rect->sizeDelta = Vec2{0, size.y};
    rect->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {20, 20};
    grid->childAlignment = engine::LayoutAlign::Center;
    grid->fitContentHeight = true;
    scroll->content = rect;
    return content;
}

}  // namespace

// Fills in the objects TabLeft works on: the marks, the scroll lists, the roots for the cells and
// the two sub-pages. No skin or sticker cell is made here, so both grids leave this function
// empty.
GameObject* BuildCollectionPage(GameObject* canvas) {
    GameObject* page = PlaceUI(canvas, "TabRight", {0, 0}, kPageSize);
    page->AddComponent<engine::Image>()->sprite = "panel";
    auto* tab = page->AddComponent<TabLeft>();

    engine::Button* skins = AddPageToggle(page, "ToggleSkin", "Skins", -230, tab->markSkin);
    engine::Button* stickers =
        AddPageToggle(page, "ToggleSticker", "Stickers", 230, tab->markSticker);
    // The listeners hold an ObjectRef rather than the bare pointer, so a click after the TabLeft
    // is gone finds null and does nothing.
    engine::ObjectRef<TabLeft> ref = tab;
    // ClickToggle takes 1 for skins and 0 for stickers.
    skins->onClick.AddListener([ref] {
        if (TabLeft* live = ref.Get()) live->ClickToggle(1);
    });
    stickers->onClick.AddListener([ref] {
        if (TabLeft* live = ref.Get()) live->ClickToggle(0);
    });

    // The character toggles: the Girl's and the BookBoy's skins, then more to come.
    GameObject* players = PlaceUI(page, "TogglePlayer", {0, 440}, {600, 150});
    const char* emblems[] = {"emblem_girl", "emblem_bookboy", "emblem_footballboy"};
    for (int i = 0; i < 3; ++i) {
        engine::Button* toggle =
            AddRoundButton(players, ("TogglePlayer" + std::to_string(i + 1)).c_str(),
                           "button_round_green", emblems[i], {-200.0f + 200.0f * float(i), 0}, 130);
        if (GameObject* icon = toggle->gameObject()->Find("Icon"))
            engine::RectTransform::Of(icon)->sizeDelta = Vec2{96, 96};
        // Types count from 1, unlike the loop. The listener copies this value, so each button
        // keeps its own type after the loop has ended.
        const int type = i + 1;
        toggle->onClick.AddListener([ref, type] {
            if (TabLeft* live = ref.Get()) live->SpawnPlayerAll(type);
        });
    }
    tab->togglePlayer = players;

    GameObject* skinPage = PlaceUI(page, "TabSkin", {0, -120}, {980, 1000});
    // Three cells of 290 with two gaps of 20 take 910, so three fit across the 960 view and a
    // fourth would not.
    tab->rootSkin =
        AddScrollGrid(skinPage, "ScrollSkin", {0, 0}, {960, 1000}, {290, 380}, tab->scrollSkin);
    tab->tabSkin = skinPage;
    GameObject* coming = PlaceUI(page, "TxtComming", {0, -60}, {900, 600});
    AddIcon(coming, "Icon", "icon_collection", {0, 120}, 260)->raycastTarget = false;
    AddPanelText(coming, "Text", "More skins are on their way!", {0, -120}, {900, 200}, 56, true);
    tab->txtComming = coming;
    tab->txtComming->SetActive(false);

    GameObject* stickerPage = PlaceUI(page, "TabSticker", {0, -40}, {980, 1200});
    // Four cells of 220 with three gaps of 20 take 940 of the 960 width. The view is raised by 80,
    // which leaves room below it for the advert button at -500.
    tab->rootSticker = AddScrollGrid(stickerPage, "ScrollSticker", {0, 80}, {960, 900}, {220, 220},
                                     tab->scrollSticker);
    GameObject* none = PlaceUI(stickerPage, "NoStickers", {0, 80}, {900, 600});
    AddIcon(none, "Icon", "icon_star", {0, 120}, 240)->raycastTarget = false;
    AddPanelText(none, "Text", "Stickers are on their way!", {0, -120}, {900, 200}, 56, true);
    tab->noStickers = none;
    tab->get3StickerVideo =
        AddSecondaryButton(stickerPage, "Get3StickerVideo", "3 Stickers", {0, -500}, "icon_video");
    WidenOffer(tab->get3StickerVideo->gameObject());
    BindClick(tab->get3StickerVideo, tab, &TabLeft::Get3StickerClick);
    tab->tabSticker = stickerPage;
    // The page starts on skins: the sticker sub-page and its green mark are hidden, and their skin
    // counterparts stay active as built.
    stickerPage->SetActive(false);
    tab->markSticker->SetActive(false);

    page->SetActive(false);
    return page;
}

// Backdrop, earth and clouds are added to the root in that order, so the later ones are drawn over
// the earlier. The land belongs to the backdrop and so lies beneath the earth.
GameObject* BuildWorldMapIntro() {
    engine::BuildScope scope;
    GameObject* root = GameObject::Create("IntroWorldMap");
    root->AddComponent<engine::Canvas>()->sortingOrder = kIntroSorting;
    root->AddComponent<engine::GraphicRaycaster>();
    auto* intro = root->AddComponent<WorldMapIntro>();

    GameObject* backdrop = engine::CreateUIObject("Backdrop", root);
    engine::RectTransform::Of(backdrop)->StretchToParent();
    backdrop->AddComponent<engine::Image>()->color = engine::Color::FromHex(kSpace);  // takes taps
    const Vec2 stars[] = {{-400, 760}, {-120, 640},  {330, 820},  {450, 420}, {-460, 300},
                          {380, -380}, {-300, -560}, {120, -780}, {-40, 880}, {470, -700}};
    for (int i = 0; i < int(std::size(stars)); ++i) {
        // Sizes repeat through 60, 85 and 110, and the delays climb by 0.15 from 0 to 1.35 for the
        // tenth star, so the sparkles do not pulse in step.
        engine::Image* star = AddIcon(backdrop, ("Star" + std::to_string(i)).c_str(),
                                      "effect_sparkle", stars[i], 60.0f + 25.0f * float(i % 3));
        star->raycastTarget = false;
        auto* pulse = star->gameObject()->AddComponent<PulseLook>();
        pulse->scale = 1.4f;
        pulse->seconds = 0.8f;
        pulse->delay = 0.15f * float(i);
    }
    AddLightLabel(backdrop, "TxtWelcome", "Welcome home!", {0, 620}, {1000, 160}, 100);

    GameObject* earth = PlaceUI(root, "AnimEarth", {0, 40}, {620, 620});
    intro->animEarth = earth->AddComponent<engine::SkeletonAnimation>();
    intro->animEarth->skeletonName = "world_earth";
    engine::Image* globe = AddIcon(earth, "Globe", "world_earth", {0, 0}, 620);
    globe->raycastTarget = false;
    auto* spin = earth->AddComponent<EarthSpin>();
    spin->globe = globe->gameObject();
    // The land that fills the screen once the earth is zoomed past it; it goes with the
    // backdrop.
    GameObject* land = engine::CreateUIObject("Land", backdrop);
    engine::RectTransform::Of(land)->StretchToParent();
    auto* fill = land->AddComponent<engine::Image>();
    fill->color = engine::Color::FromHex(kLand);
    fill->raycastTarget = false;
    // Down on the land, the first chapter comes into view.
    const MenuContent& content = CurrentMenuContent();
    // front() needs at least one chapter; with none, the land keeps its colour and label but has
    // no picture.
    if (!content.chapters.empty()) {
        engine::Image* home =
            AddIcon(land, "Home", content.chapters.front().picture, {0, -20}, 980);
        home->raycastTarget = false;
        home->gameObject()->AddComponent<GrowLook>();
    }
    AddLightLabel(land, "TxtHome", "Your new home!", {0, 660}, {1000, 160}, 100);
    // Stretched and last in the backdrop, an active land would cover the stars and the welcome
    // label from the start.
    land->SetActive(false);
    spin->land = land;

    CloudCover* clouds = CloudCover::Build(root, "AnimCloud", false);
    intro->animCloud = clouds->gameObject()->AddComponent<engine::SkeletonAnimation>();
    intro->animCloud->skeletonName = "world_cloud";
    clouds->gameObject()->SetActive(false);
    intro->backdrop = backdrop;

    root->SetActive(false);
    return root;
}

}  // namespace game
