#include "game/home/menu_scene.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/loading_scene.h"
#include "game/core/popup_manager.h"
#include "game/core/scene_view.h"
#include "game/home/airplane.h"
#include "game/home/building_views.h"
#include "game/home/chapter_manager.h"
#include "game/home/menu_content.h"
#include "game/home/menu_links.h"
#include "game/home/menu_manager.h"
#include "game/home/menu_views.h"
#include "game/home/tab_control.h"
#include "game/home/tab_left.h"
#include "game/home/tab_main.h"
#include "game/pieces/piece_menu_views.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kMenuSorting = 0;
constexpr int kBlockerSorting = 40;  // over the menu, under the popups
constexpr const char* kGoldCounter = "UI/ButtonGold";

GameObject* AddCanvas(const char* name, int sorting) {
    GameObject* canvas = GameObject::Create(name);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = sorting;
    canvas->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// A see-through full-screen image that takes every touch while it is active.
GameObject* AddBlocker() {
    GameObject* canvas = AddCanvas("DontClick", kBlockerSorting);
    GameObject* blocker = engine::CreateUIObject("Blocker", canvas);
    engine::RectTransform::Of(blocker)->StretchToParent();
    blocker->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    canvas->SetActive(false);
    return canvas;
}

// The gold counter at the top right, when this build has one.
GameObject* AddGoldCounter(GameObject* canvas) {
    if (!engine::Resources::Has(kGoldCounter)) return nullptr;
    GameObject* counter = engine::Instantiate(engine::Resources::Load(kGoldCounter), canvas);
    if (!counter) return nullptr;
    auto* rect = engine::RectTransform::Of(counter);
    rect->anchorMin = rect->anchorMax = Vec2{1, 1};
    rect->SetAnchoredPosition({-205, -menulook::kTopBarHeight / 2 + 28});
    return counter;
}

// The pointing hand over the play button, bobbing while shown.
GameObject* AddHand(GameObject* canvas) {
    GameObject* hand = AnchoredUI(canvas, "Hand", {0.5f, 0}, {170, 430}, {150, 150});
    auto* image = hand->AddComponent<engine::Image>();
    image->sprite = "icon_hand";
    image->raycastTarget = false;
    engine::Tween::LocalMoveY(hand->transform, hand->transform.localPosition.y + 30, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo);
    hand->SetActive(false);
    return hand;
}

// The plane that now and then crosses the sky. It flies in the world, which is drawn under every
// canvas: over the map's background (the camera's sky), behind the pictures, the bars, the
// controls and the popups. It stays on the ground once it finds the menu tutorial running.
void AddAirplane(const MenuContent& content) {
    if (!content.airplane) return;
    const MenuAirplane& route = *content.airplane;
    GameObject* obj = GameObject::Create("Airplane");
    obj->transform.localPosition = {route.from.x, route.from.y, 0};
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = route.sprite;
    sprite->flipX = route.to.x > route.from.x;  // the art faces left
    auto* plane = obj->AddComponent<Airplane>();
    plane->airplane = obj;
    plane->valueMove = {route.to.x, route.to.y, 0};
    plane->timeMove = route.seconds;
    plane->isTutRunning = [] { return MenuLinks::TutRunning(); };
}

}  // namespace

void BuildMenuScene() {
    const MenuContent& content = CurrentMenuContent();
    AddMainCamera();
    AddAirplane(content);
    GameObject* canvas = AddCanvas("MenuCanvas", kMenuSorting);

    engine::BuildScope scope;  // every reference is wired before anything wakes
    auto* menu = GameObject::Create("MenuManager")->AddComponent<MenuManager>();
    menu->levelhard = content.levelhard;
    menu->sprNormalPlay = "button_green";
    menu->sprHardPlay = "button_hard";

    TabMain* map = BuildChapterMap(canvas, content, menu);
    map->barUI = BuildTopBar(canvas, map, menu);
    map->goldCounter = AddGoldCounter(canvas);
    GameObject* collection = BuildCollectionPage(canvas);
    TabControl* tabs = BuildTabBar(canvas, map, collection);
    map->tabBar = tabs->gameObject();
    AddPieceViews(canvas, map);

    BuildBuildingViews(map, tabs, menu);
    menu->dontClick = AddBlocker();
    menu->hand = AddHand(canvas);
    menu->introWorldMap = BuildWorldMapIntro();

    PopupManager::Create();
    LoadingScene::Create();
}

void ResetMenuStatics() {
    MenuManager::ResetStatics();
    TabControl::ResetStatics();
    TabMain::ResetStatics();
    TabLeft::ResetStatics();
    ChapterManager::ResetStatics();
    ResetBuildingStatics();
    MenuLinks::Reset();
}

}  // namespace game
