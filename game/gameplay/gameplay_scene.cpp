/*
 * Assembles the gameplay scene in code. The camera and background come first, then one canvas that
 * carries the labels, the way-on button and the HUD. The level templates are built under their own
 * root before the controller is created, and the controller is then handed the templates, two
 * labels and the way-on button. The popup and loading layers come last. A separate reset clears
 * static state, which would otherwise outlive the scene it belongs to.
 */
#include "game/gameplay/gameplay_scene.h"

#include "engine/camera/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/loading_scene.h"
#include "game/core/popup_look.h"
#include "game/core/popup_manager.h"
#include "game/gameplay/despawn_object.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/hud_build.h"
#include "game/gameplay/level_chap3manager.h"
#include "game/gameplay/level_soon.h"
#include "game/gameplay/play_area.h"
#include "game/gameplay/ui_manager.h"
#include "game/levels/level_library.h"
#include "game/services/ads_manager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kSky = "#BFE8FF";
constexpr const char* kOutline = "#2E2A3B";
// In world units. The camera's orthographicSize of 5 is half the view's height, so the height is
// 10, and 10 * 9 / 16 = 5.625 is the width of a 9:16 portrait screen. Change this together with
// the camera.
constexpr Vec2 kViewSize{5.625f, 10};
constexpr int kBackgroundSorting = -100;
constexpr int kHudSorting = 10;

// Both anchors sit on one point, so `size` is the label's full size and `position` is its offset
// from that point. The colour is white at first; a caller wanting another sets it afterwards.
engine::Text* AddLabel(GameObject* canvas, const std::string& name, Vec2 anchor, Vec2 position,
                       Vec2 size, int fontSize, const std::string& text) {
    GameObject* obj = engine::CreateUIObject(name, canvas);
    auto* rect = obj->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    auto* label = obj->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->color = engine::Color::White();
    label->outlineColor = engine::Color::FromHex(kOutline);
    label->outlineWidth = 4;
    return label;
}

// The button under the "soon" note, hidden until the player has passed the last level.
LevelSoon* AddWayOn(GameObject* canvas) {
    engine::Button* button =
        AddPrimaryButton(canvas, "ButtonSoon", "Level", {0, -150}, "icon_replay");
    GameObject* obj = button->gameObject();
    auto* soon = obj->AddComponent<LevelSoon>();
    // The two names must match children that AddPrimaryButton makes, because the results of Find
    // are used at once.
    soon->txtWayOn = obj->Find("Label")->GetComponent<engine::Text>();
    soon->icon = obj->Find("Icon")->GetComponent<engine::Image>();
    BindClick(button, soon, &LevelSoon::ButtonWayOn);
    obj->SetActive(false);
    return soon;
}

void AddCamera() {
    GameObject* obj = GameObject::Create("Main Camera");
    obj->tag = "MainCamera";
    // Pulled back along z so that sprites lying at z 0 are in front of the camera.
    obj->transform.localPosition = {0, 0, -10};
    auto* camera = obj->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = engine::Color::FromHex(kSky);
}

// The interface controller puts the level's chapter picture on it.
engine::SpriteRenderer* AddBackground() {
    GameObject* obj = GameObject::Create("Background");
    auto* picture = obj->AddComponent<engine::SpriteRenderer>();
    picture->sprite = "bg_chapter0";
    picture->size = kViewSize;
    picture->sortingOrder = kBackgroundSorting;
    return picture;
}

}  // namespace

void BuildGameplayScene() {
    AddCamera();
    engine::SpriteRenderer* background = AddBackground();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kHudSorting;
    canvas->AddComponent<engine::GraphicRaycaster>();
    // Anchored to the top centre of the canvas. Y grows upwards, so the distance from the top is
    // negated.
    engine::Text* txtLevel =
        AddLabel(canvas, "TxtLevel", {0.5f, 1}, {0, -TitleBand::kCentreFromTop},
                 {700, TitleBand::kHeight}, 72, "Level");
    // Centred 120 above the middle and 300 tall, the note reaches down to y -30, which leaves room
    // for the way-on button centred at -150.
    engine::Text* txtSoon = AddLabel(canvas, "TxtSoon", {0.5f, 0.5f}, {0, 120}, {900, 300}, 64,
                                     "More levels are on their way!\nCome back soon.");
    txtSoon->gameObject()->SetActive(false);
    LevelSoon* levelSoon = AddWayOn(canvas);
    engine::Text* txtError =
        AddLabel(canvas, "TxtLevelError", {0.5f, 0.5f}, {0, -200}, {1000, 500}, 36, "");
    txtError->color = engine::Color::FromHex("#FF4D4D");
    txtError->gameObject()->SetActive(false);

    BuildHud(canvas, background);

    CreateStickerPool();
    GameObject* levels = GameObject::Create("Levels");
    // The level the controller will show is built with the scene, ahead of the controllers.
    LevelTemplates templates = BuildLevelTemplates(levels, txtError, GameManager::LevelToShow());

    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The list is moved, not copied: from here on the controller holds it and `templates` must not
    // be read for it.
    manager->listLevels = std::move(templates.levels);
    manager->txtLevel = txtLevel;
    manager->txtSoon = txtSoon;
    manager->levelSoon = levelSoon;

    PopupManager::Create();
    LoadingScene::Create();
}

// The LevelChap3manager call also clears PlayerControllerChap3::Instance, so that pointer needs no
// call of its own here.
void ResetGameplayStatics() {
    GameManager::ResetStatics();
    LevelChap3manager::ResetStatics();
    UIManager::ResetStatics();
    AdsManager::ResetStatics();
    ResetLevelsDir();
}

}  // namespace game
