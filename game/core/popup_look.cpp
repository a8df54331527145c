#include "game/core/popup_look.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/popup_init.h"
#include "game/core/popup_internet.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// The art's label centres sit a little above the middle, over the darker lip.
constexpr float kButtonLabelRaise = (0.5f - 0.4533f) * popuplook::kButtonSize.y;
constexpr Vec2 kRibbonSize{760, 180};
constexpr float kRibbonLabelRaise = (0.5f - 0.4278f) * kRibbonSize.y;
constexpr int kTitleFontSize = 68;
constexpr int kButtonFontSize = 60;
constexpr float kButtonIconSize = 80;

GameObject* Place(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* obj = engine::CreateUIObject(name, parent);
    auto* rect = obj->GetComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return obj;
}

GameObject* Stretched(GameObject* parent, const std::string& name) {
    GameObject* obj = engine::CreateUIObject(name, parent);
    obj->GetComponent<engine::RectTransform>()->StretchToParent();
    return obj;
}

// White bold lettering with the dark outline, as on every coloured surface.
engine::Text* AddLightLabel(GameObject* parent, const std::string& name, const std::string& text,
                            Vec2 position, Vec2 size, int fontSize) {
    auto* label = Place(parent, name, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->color = engine::Color::White();
    label->outlineColor = engine::Color::FromHex(popuplook::kOutline);
    label->outlineWidth = 4;
    return label;
}

engine::Button* AddButton(GameObject* parent, const std::string& name, const std::string& label,
                          Vec2 position, const std::string& icon, const char* sprite) {
    GameObject* obj = Place(parent, name, position, popuplook::kButtonSize);
    obj->AddComponent<engine::Image>()->sprite = sprite;
    AddLightLabel(obj, "Label", label, {0, kButtonLabelRaise},
                  {popuplook::kButtonSize.x - 40, popuplook::kButtonSize.y - 30}, kButtonFontSize);
    if (!icon.empty()) {
        // On the right end, clear of the centred label.
        float x = popuplook::kButtonSize.x / 2 - kButtonIconSize / 2 - 24;
        AddIcon(obj, "Icon", icon, {x, kButtonLabelRaise}, kButtonIconSize)->raycastTarget = false;
    }
    return obj->AddComponent<engine::Button>();
}

}  // namespace

PopupParts BuildPopupFrame(GameObject* parent, const std::string& name, const std::string& title,
                           Vec2 panelSize) {
    engine::BuildScope scope;
    PopupParts parts;
    parts.popup = Stretched(parent, name);

    parts.shade = Stretched(parts.popup, "Shade");
    auto* shade = parts.shade->AddComponent<engine::Image>();
    shade->color = engine::Color::FromHex(popuplook::kShadeColor);
    shade->color.a = popuplook::kShadeAlpha;
    shade->raycastTarget = true;  // nothing below a popup takes the pointer
    parts.shade->AddComponent<engine::CanvasGroup>();

    parts.panel = Place(parts.popup, "Panel", {0, 0}, panelSize);
    parts.panel->AddComponent<engine::Image>()->sprite = "panel";
    parts.panel->AddComponent<engine::CanvasGroup>();

    // The ribbon straddles the panel's top edge.
    GameObject* ribbon = engine::CreateUIObject("Ribbon", parts.panel);
    auto* ribbonRect = ribbon->GetComponent<engine::RectTransform>();
    ribbonRect->anchorMin = {0.5f, 1};
    ribbonRect->anchorMax = {0.5f, 1};
    ribbonRect->sizeDelta = kRibbonSize;
    ribbonRect->SetAnchoredPosition({0, 0});
    ribbon->AddComponent<engine::Image>()->sprite = "ribbon";
    parts.title = AddLightLabel(ribbon, "Title", title, {0, kRibbonLabelRaise},
                                {kRibbonSize.x - 300, kRibbonSize.y - 60}, kTitleFontSize);

    parts.init = parts.popup->AddComponent<PopupInit>();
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

engine::Text* AddPanelText(GameObject* parent, const std::string& name, const std::string& text,
                           Vec2 position, Vec2 size, int fontSize, bool bold) {
    auto* t = Place(parent, name, position, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = engine::Color::FromHex(popuplook::kTextDark);
    return t;
}

engine::Image* AddIcon(GameObject* parent, const std::string& name, const std::string& sprite,
                       Vec2 position, float size) {
    auto* image = Place(parent, name, position, {size, size})->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    return image;
}

GameObject* BuildPopupVictory(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupVictory", "Level Complete!");
    GameObject* panel = parts.panel;

    GameObject* stars = Place(panel, "Stars", {0, 230}, {700, 240});
    AddIcon(stars, "Star0", "icon_star", {-210, -10}, 150);
    AddIcon(stars, "Star1", "icon_star", {0, 30}, 190);
    AddIcon(stars, "Star2", "icon_star", {210, -10}, 150);

    // The figure stays a plain integer: the win's count-up reads it back.
    GameObject* gold = Place(panel, "Gold", {0, 10}, {500, 130});
    AddIcon(gold, "IconGold", "icon_coin", {-150, 0}, 110);
    auto* plus = AddLightLabel(gold, "TxtPlus", "+", {-50, 0}, {70, 120}, 84);
    auto* figure = AddLightLabel(gold, "TxtGold", "100", {90, 0}, {220, 120}, 84);
    plus->color = engine::Color::FromHex("#FFC93C");
    figure->color = engine::Color::FromHex("#FFC93C");

    AddPrimaryButton(panel, "ButtonNext", "Next", {0, -300});
    return parts.popup;
}

GameObject* BuildPopupLose(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupLose", "Level Failed");
    GameObject* panel = parts.panel;
    AddPanelText(panel, "TxtInfo", "Oh no! Draw new paths and try again.", {0, 190}, {700, 200});
    AddPrimaryButton(panel, "ButtonReplay", "Replay", {0, -70}, "icon_replay");
    // The advert badge is the skip button's second child, hidden while the skip is free.
    AddSecondaryButton(panel, "ButtonSkip", "Skip", {0, -280}, "icon_video");
    return parts.popup;
}

GameObject* BuildPopupInternet(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupInternet", "No Connection", {860, 900});
    GameObject* panel = parts.panel;

    GameObject* wifi = Place(panel, "Wifi", {0, 170}, {320, 200});
    auto* wifiGroup = wifi->AddComponent<engine::CanvasGroup>();
    wifiGroup->alpha = 0.3f;  // pulses up to full and back while shown
    AddIcon(wifi, "Cloud", "cloud", {0, 0}, 300);
    AddIcon(wifi, "Cross", "icon_close", {0, -10}, 96);

    AddPanelText(panel, "TxtInfo", "You seem to be offline.\nCheck your connection, then tap OK.",
                 {0, -40}, {720, 200});
    engine::Button* ok = AddPrimaryButton(panel, "ButtonOK", "OK", {0, -290});

    auto* notice = parts.popup->AddComponent<PopupInternet>();
    notice->wifi = wifiGroup;
    engine::ObjectRef<PopupInternet> ref = notice;
    ok->onClick.AddListener([ref] {
        if (PopupInternet* live = ref.Get()) live->ButtonOK();
    });
    return parts.popup;
}

void RegisterPopupTemplates() {
    engine::Resources::Register("Popups/PopupVictory", BuildPopupVictory);
    engine::Resources::Register("Popups/PopupLose", BuildPopupLose);
    engine::Resources::Register("Popups/PopupInternet", BuildPopupInternet);
}

}  // namespace game
