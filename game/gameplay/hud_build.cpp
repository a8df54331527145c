#include "game/gameplay/hud_build.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_look.h"
#include "game/gameplay/chapter_backgrounds.h"
#include "game/gameplay/hand.h"
#include "game/gameplay/ui_manager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kButton = 140;
// Centres of the bar's buttons from the top corners of the screen; the level title sits
// between the two pairs.
constexpr float kBarY = -110;
constexpr float kInnerX = 250;
constexpr float kOuterX = 100;
constexpr float kBadgeSize = 72;
constexpr Vec2 kBadgeAt{50, 50};
constexpr int kTutSkipOrder = UIManager::kSkipOverTutOrder - 1;

// Anchored to a top corner: `corner` 0 for the left, 1 for the right.
void AnchorTop(GameObject* obj, float corner, Vec2 position) {
    auto* rect = obj->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = Vec2{corner, 1};
    rect->SetAnchoredPosition(position);
}

engine::Button* BarButton(GameObject* bar, const char* name, const char* icon, float corner,
                          float x, const char* sprite = "button_round") {
    engine::Button* button = AddRoundButton(bar, name, icon, {0, 0}, kButton, sprite);
    AnchorTop(button->gameObject(), corner, {x, kBarY});
    return button;
}

// Its first child is the advert badge, hidden while the skip is free.
engine::Button* AddSkipButton(GameObject* bar) {
    GameObject* obj = PlaceUI(bar, "ButtonSkip", {0, 0}, {kButton, kButton});
    AnchorTop(obj, 1, {-kOuterX, kBarY});
    obj->AddComponent<engine::Image>()->sprite = "button_round";
    engine::Image* badge = AddIcon(obj, "Badge", "button_round_green", kBadgeAt, kBadgeSize);
    badge->raycastTarget = false;
    AddIcon(badge->gameObject(), "Icon", "icon_video", {0, 2}, kBadgeSize * 0.62f)->raycastTarget =
        false;
    AddIcon(obj, "Icon", "icon_skip", {-4, 2}, kButton * 0.5f)->raycastTarget = false;
    obj->AddComponent<ButtonSoundClick>();
    return obj->AddComponent<engine::Button>();
}

GameObject* Stretched(GameObject* parent, const char* name) {
    GameObject* obj = engine::CreateUIObject(name, parent);
    obj->GetComponent<engine::RectTransform>()->StretchToParent();
    return obj;
}

// A shade over the level with a word and a hand pointing up at the skip button, under the
// button's own canvas.
GameObject* AddTutSkip(GameObject* canvas) {
    GameObject* tut = Stretched(canvas, "TutSkip");
    auto* own = tut->AddComponent<engine::Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = kTutSkipOrder;
    tut->AddComponent<engine::GraphicRaycaster>();
    auto* shade = Stretched(tut, "Shade")->AddComponent<engine::Image>();
    shade->color = engine::Color::FromHex(popuplook::kShadeColor);
    shade->color.a = popuplook::kShadeAlpha;
    shade->raycastTarget = true;  // the level waits under the overlay

    engine::Text* word =
        AddLightLabel(tut, "TxtInfo", "Stuck?\nSkip this level for free!", {0, 0}, {900, 240}, 64);
    AnchorTop(word->gameObject(), 0.5f, {0, -520});

    GameObject* hand = PlaceUI(tut, "Hand", {0, 0}, {150, 150});
    hand->AddComponent<engine::Image>()->sprite = "icon_hand";
    hand->GetComponent<engine::Image>()->raycastTarget = false;
    // The fingertip, near the top of the picture, reaches just under the button.
    AnchorTop(hand, 1, {-kOuterX + 18, kBarY - kButton / 2 - 115});
    auto* move = hand->AddComponent<Hand>();
    move->isMoveY = false;
    move->value = hand->transform.localPosition + engine::Vec3{0, 40, 0};
    tut->SetActive(false);
    return tut;
}

}  // namespace

UIManager* BuildHud(GameObject* canvas, engine::SpriteRenderer* background) {
    engine::BuildScope scope;
    GameObject* bar = Stretched(canvas, "TopUI");
    engine::Button* home = BarButton(bar, "ButtonHome", "icon_home", 0, kOuterX);
    engine::Button* brush = BarButton(bar, "ButtonBrush", "icon_brush", 0, kInnerX);
    engine::Button* replay = BarButton(bar, "ButtonReplay", "icon_replay", 1, -kInnerX);
    engine::Button* skip = AddSkipButton(bar);
    GameObject* tut = AddTutSkip(canvas);

    auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    ui->topUI = bar;
    ui->tutSkip = tut;
    ui->buttonSkip = skip->gameObject();
    ui->background = background;
    ui->backgrounds = CurrentChapterBackgrounds();
    BindClick(home, ui, &UIManager::ButtonHome);
    BindClick(brush, ui, &UIManager::ButtonBrush);
    BindClick(replay, ui, &UIManager::ButtoReplay);
    BindClick(skip, ui, &UIManager::ButtoSkip);
    return ui;
}

}  // namespace game
