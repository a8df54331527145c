/*
 * Builds the small controls the reward popups share; the buttons come back without a listener, and
 * the header's templates bind one.
 */
#include "game/economy/reward_looks.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_look.h"

namespace game::rewardlook {

namespace {
constexpr float kCloseButton = 110;
}

using engine::GameObject;
using engine::Vec2;

// A null color leaves the Image's own color. Raycasts are off so that a picture lying over a
// button does not swallow its tap.
engine::Image* Tinted(GameObject* parent, const std::string& name, const char* sprite, Vec2 at,
                      Vec2 size, const char* color) {
    auto* image = PlaceUI(parent, name, at, size)->AddComponent<engine::Image>();
    image->sprite = sprite;
    if (color) image->color = engine::Color::FromHex(color);
    image->raycastTarget = false;
    return image;
}

// The place is measured from the panel's centre: on a 900 by 1460 panel it is {380, 580}. The icon
// takes no raycast, so the tap lands on the round Image that carries the Button.
GameObject* AddCloseButton(GameObject* panel, Vec2 panelSize) {
    GameObject* close = PlaceUI(panel, "ButtonClose", {panelSize.x / 2 - 70, panelSize.y / 2 - 150},
                                {kCloseButton, kCloseButton});
    close->AddComponent<engine::Image>()->sprite = "button_round";
    AddIcon(close, "Icon", "icon_close", {0, 3}, kCloseButton * 0.55f)->raycastTarget = false;
    close->AddComponent<ButtonSoundClick>();
    close->AddComponent<engine::Button>();
    return close;
}

GameObject* AddTextLinkObject(GameObject* panel, const std::string& name, const std::string& label,
                              Vec2 at, Vec2 size, int fontSize) {
    GameObject* link = PlaceUI(panel, name, at, size);
    AddPanelText(link, "Label", label, {0, 0}, size, fontSize, true);
    // White with alpha 0 draws nothing, yet the Image stays a raycast target, so the whole strip
    // takes the tap and not just the letters.
    link->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0};
    link->AddComponent<ButtonSoundClick>();
    link->AddComponent<engine::Button>();
    return link;
}

}  // namespace game::rewardlook
