/*
 * Builds the consent popup and handles its two buttons. Registration hands the builder to
 * Resources under a path; the builder lays out frame, text and buttons, then adds the component
 * and binds the clicks. Both handlers leave through PopupInit, and only the consent one calls
 * AdsManager first.
 */
#include "game/services/popup_cmp.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/popup_init.h"
#include "game/core/popup_look.h"
#include "game/services/ads_manager.h"

namespace game {

void PopupCMP::ShowCMP() {
    // With no AdsManager the popup still closes, but no consent step starts.
    if (AdsManager::Instance) AdsManager::Instance->ResetCMP_Admob();
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
}

void PopupCMP::ButtonClose() {
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
}

namespace {

// Wide enough for its label on one line.
constexpr float kButtonWidth = 520;

void SetWidth(engine::GameObject* obj, float width) {
    engine::RectTransform* rt = engine::RectTransform::Of(obj);
    rt->sizeDelta = {width, rt->sizeDelta.y};
}

// Heights stay as built. The label becomes 520 - 40 = 480 wide, which leaves room at the button's
// edges; if no Label is found, only the button is resized.
void Widen(engine::GameObject* button) {
    SetWidth(button, kButtonWidth);
    if (engine::GameObject* label = button->Find("Label")) SetWidth(label, kButtonWidth - 40);
}

}  // namespace

engine::GameObject* BuildPopupCMP(engine::GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupCMP", "Adverts", {860, 960});
    engine::GameObject* panel = parts.panel;
    AddIcon(panel, "Video", "icon_video", {0, 250}, 150);
    AddPanelText(panel, "TxtInfo",
                 "Rewarded adverts wait for your answer on advertising consent.\n"
                 "Would you like to see the consent form again?",
                 {0, 40}, {740, 220}, 44);
    engine::Button* show = AddPrimaryButton(panel, "ButtonConsent", "Show form", {0, -190});
    engine::Button* later = AddSecondaryButton(panel, "ButtonLater", "Not now", {0, -360});
    for (engine::Button* button : {show, later}) Widen(button->gameObject());

    // The handlers look up PopupInit on the object holding PopupCMP, so it goes on the popup
    // itself, not on the panel.
    auto* popup = parts.popup->AddComponent<PopupCMP>();
    BindClick(show, popup, &PopupCMP::ShowCMP);
    BindClick(later, popup, &PopupCMP::ButtonClose);
    return parts.popup;
}

void RegisterServicesPopupTemplates() {
    engine::Resources::Register("Popups/PopupCMP", BuildPopupCMP);
}

}  // namespace game
