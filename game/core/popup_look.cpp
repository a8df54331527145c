/*
 * Builds the parts that popups have in common, and the offline notice out of them. BuildPopupFrame
 * makes a popup object holding a shade and a panel and hands both to a PopupInit, which later
 * animates them. A template then fills the panel through the button, text and icon helpers, and
 * puts its own behaviour on the popup object, next to PopupInit. RegisterPopupTemplates stores the
 * builders under the paths PopupManager loads from, so it has to run before a popup is requested.
 */
#include "game/core/popup_look.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_init.h"
#include "game/core/popup_internet.h"
#include "game/core/popup_setting.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// The art's label centres sit a little above the middle, over the darker lip.
constexpr float kButtonLabelRaise = (0.5f - 0.4533f) * popuplook::kButtonSize.y;
constexpr Vec2 kRibbonSize{760, 180};
// 0.0722 of the ribbon's height of 180 lifts the title by about 13 units.
constexpr float kRibbonLabelRaise = (0.5f - 0.4278f) * kRibbonSize.y;
constexpr int kTitleFontSize = 68;
constexpr int kButtonFontSize = 60;
constexpr float kButtonIconSize = 80;

engine::Button* AddButton(GameObject* parent, const std::string& name, const std::string& label,
                          Vec2 position, const std::string& icon, const char* sprite) {
    GameObject* obj = PlaceUI(parent, name, position, popuplook::kButtonSize);
    obj->AddComponent<engine::Image>()->sprite = sprite;
    // With an icon at the right end, the label centres in the room left of it.
    const float iconRoom = icon.empty() ? 0 : kButtonIconSize + 24;
    // An icon takes 104 units of width: the label's centre moves 52 to the left and its box
    // shrinks from 360 to 256, so it spans -180 to 76. The label is made before the icon because
    // callers are promised it as the first child.
    AddLightLabel(obj, "Label", label, {-iconRoom / 2, kButtonLabelRaise},
                  {popuplook::kButtonSize.x - 40 - iconRoom, popuplook::kButtonSize.y - 30},
                  kButtonFontSize);
    if (!icon.empty()) {
        // 200 - 40 - 24 = 136, so the icon spans 96 to 176: 20 units clear of the label's box and
        // 24 from the button's right edge.
        float x = popuplook::kButtonSize.x / 2 - kButtonIconSize / 2 - 24;
        AddIcon(obj, "Icon", icon, {x, kButtonLabelRaise}, kButtonIconSize)->raycastTarget = false;
    }
    obj->AddComponent<ButtonSoundClick>();
    return obj->AddComponent<engine::Button>();
}

GameObject* Stretched(GameObject* parent, const std::string& name) {
    GameObject* obj = engine::CreateUIObject(name, parent);
    obj->GetComponent<engine::RectTransform>()->StretchToParent();
    return obj;
}

}  // namespace

GameObject* PlaceUI(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* obj = engine::CreateUIObject(name, parent);
    auto* rect = obj->GetComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return obj;
}

engine::Text* AddLightLabel(GameObject* parent, const std::string& name, const std::string& text,
                            Vec2 position, Vec2 size, int fontSize) {
    auto* label = PlaceUI(parent, name, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->color = engine::Color::White();
    label->outlineColor = engine::Color::FromHex(popuplook::kOutline);
    label->outlineWidth = 4;
    return label;
}

PopupParts BuildPopupFrame(GameObject* parent, const std::string& name, const std::string& title,
                           Vec2 panelSize) {
    engine::BuildScope scope;
    PopupParts parts;
    parts.popup = Stretched(parent, name);

    parts.shade = Stretched(parts.popup, "Shade");
    auto* shade = parts.shade->AddComponent<engine::Image>();
    shade->color = engine::Color::FromHex(popuplook::kShadeColor);
    // This is the dimming of a fully open popup. PopupInit fades the canvas group from 0 to 1 on
    // top of it, so halfway through the fade the shade stands at 0.3.
    shade->color.a = popuplook::kShadeAlpha;
    shade->raycastTarget = true;  // nothing below a popup takes the pointer
    parts.shade->AddComponent<engine::CanvasGroup>();

    parts.panel = PlaceUI(parts.popup, "Panel", {0, 0}, panelSize);
    parts.panel->AddComponent<engine::Image>()->sprite = "panel";
    parts.panel->AddComponent<engine::CanvasGroup>();

    // The ribbon straddles the panel's top edge.
    GameObject* ribbon = engine::CreateUIObject("Ribbon", parts.panel);
    auto* ribbonRect = ribbon->GetComponent<engine::RectTransform>();
    // Both anchors on one point, the middle of the top edge, keep the ribbon at its own size and
    // at the top whatever panelSize is: 900 high for the offline notice, 820 for the settings.
    ribbonRect->anchorMin = {0.5f, 1};
    ribbonRect->anchorMax = {0.5f, 1};
    ribbonRect->sizeDelta = kRibbonSize;
    ribbonRect->SetAnchoredPosition({0, 0});
    ribbon->AddComponent<engine::Image>()->sprite = "ribbon";
    parts.title = AddLightLabel(ribbon, "Title", title, {0, kRibbonLabelRaise},
                                {kRibbonSize.x - 300, kRibbonSize.y - 60}, kTitleFontSize);

    parts.init = parts.popup->AddComponent<PopupInit>();
    // PopupInit skips whatever is null here. Without root there is no small, see-through starting
    // pose, and ExitDialog hides the popup at once instead of animating it.
    parts.init->shadown = parts.shade;
    parts.init->root = parts.panel;
    return parts;
}

engine::Button* AddPrimaryButton(GameObject* parent, const std::string& name,
                                 const std::string& label, Vec2 position, const std::string& icon) {
    return AddButton(parent, name, label, position, icon, "button_green");
}

engine::Button* AddSecondaryButton(GameObject* parent, const std::string& name,
                                   const std::string& label, Vec2 position,
                                   const std::string& icon) {
    return AddButton(parent, name, label, position, icon, "button_orange");
}

engine::Button* AddRoundButton(GameObject* parent, const std::string& name, const std::string& icon,
                               Vec2 position, float size, const std::string& sprite) {
    GameObject* obj = PlaceUI(parent, name, position, {size, size});
    obj->AddComponent<engine::Image>()->sprite = sprite;
    // The icon scales with the button, 55 units in one 100 across, and leaves the pointer to the
    // round image behind it.
    AddIcon(obj, "Icon", icon, {0, 4}, size * 0.55f)->raycastTarget = false;
    obj->AddComponent<ButtonSoundClick>();
    return obj->AddComponent<engine::Button>();
}

engine::Text* AddPanelText(GameObject* parent, const std::string& name, const std::string& text,
                           Vec2 position, Vec2 size, int fontSize, bool bold) {
    auto* t = PlaceUI(parent, name, position, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = engine::Color::FromHex(popuplook::kTextDark);
    return t;
}

engine::Image* AddIcon(GameObject* parent, const std::string& name, const std::string& sprite,
                       Vec2 position, float size) {
    auto* image = PlaceUI(parent, name, position, {size, size})->AddComponent<engine::Image>();
    image->sprite = sprite;
    // The box is square, so a sprite that is wider than tall is fitted inside it rather than
    // squashed.
    image->preserveAspect = true;
    return image;
}

GameObject* BuildPopupInternet(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupInternet", "No Connection", {860, 900});
    GameObject* panel = parts.panel;

    GameObject* wifi = PlaceUI(panel, "Wifi", {0, 170}, {320, 200});
    // The group sits on the parent of the cloud and the cross, so a single alpha pulses both
    // together.
    auto* wifiGroup = wifi->AddComponent<engine::CanvasGroup>();
    wifiGroup->alpha = 0.3f;  // pulses up to full and back while shown
    AddIcon(wifi, "Cloud", "cloud", {0, 0}, 300);
    AddIcon(wifi, "Cross", "icon_close", {0, -10}, 96);

    AddPanelText(panel, "TxtInfo", "You seem to be offline.\nCheck your connection, then tap OK.",
                 {0, -40}, {720, 200});
    // Measured from the panel's centre, the button spans -365 to -215, below the text's box, which
    // ends at -140, and 85 above the panel's bottom edge at -450.
    engine::Button* ok = AddPrimaryButton(panel, "ButtonOK", "OK", {0, -290});

    // It must share the object with PopupInit: ButtonOK finds that by GetComponent, and on the
    // panel it would find none and close nothing.
    auto* notice = parts.popup->AddComponent<PopupInternet>();
    notice->wifi = wifiGroup;
    BindClick(ok, notice, &PopupInternet::ButtonOK);
    return parts.popup;
}

void RegisterPopupTemplates() {
    // PopupManager looks a template up as "Popups/" plus the popup type's name. A path that
    // differs from that makes the request log a line and return null.
    engine::Resources::Register("Popups/PopupInternet", BuildPopupInternet);
    engine::Resources::Register("Popups/PopupSetting", BuildPopupSetting);
}

}  // namespace game
