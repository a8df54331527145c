/*
 * Builds the consent form as one overlay holding a panel with a ribbon title, a lock icon, two
 * texts and two buttons. Show returns as soon as the widgets exist; the answer comes later, from a
 * tap. Both buttons run the same lambda, which takes the one pending callback, removes the form
 * and then reports true or false.
 */
#include "sdk/desktop/consent_form.h"

#include <memory>

#include "engine/core/object_ref.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/desktop/overlay_ui.h"

namespace sdk::desktop {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kPanelSize{900, 1320};
constexpr Vec2 kRibbonSize{760, 180};
constexpr Vec2 kButtonSize{600, 150};
constexpr float kShadeAlpha = 0.6f;

constexpr const char* kNotice =
    "Quillory is free thanks to adverts. With your consent, we and our advertising partners use "
    "your device's advertising identifier to choose adverts for you and to measure them.";
constexpr const char* kWithout =
    "Without it you still see adverts, chosen without your data. You can answer again from a "
    "rewarded advert.";

}  // namespace

GameObject* ConsentForm::Show(std::function<void(bool consented)> answer) {
    engine::BuildScope scope;
    GameObject* root =
        overlay::MakeOverlay(kName, overlay::kConsentSorting, overlay::kDark, kShadeAlpha);
    GameObject* panel = overlay::AddImage(root, "Panel", "panel", {0, 0}, kPanelSize)->gameObject();

    GameObject* ribbon = engine::CreateUIObject("Ribbon", panel);
    auto* ribbonRect = ribbon->GetComponent<engine::RectTransform>();
    ribbonRect->anchorMin = ribbonRect->anchorMax = {0.5f, 1};
    ribbonRect->sizeDelta = kRibbonSize;
    ribbonRect->SetAnchoredPosition({0, 0});
    ribbon->AddComponent<engine::Image>()->sprite = "ribbon";
    // Shifted up from the ribbon's middle by (0.5 - 0.4278) * 180, about 13 units, in a box of 460
    // by 120.
    overlay::AddText(ribbon, "Title", "Your privacy", {0, (0.5f - 0.4278f) * kRibbonSize.y},
                     {kRibbonSize.x - 300, kRibbonSize.y - 60}, 64, true, true);

    overlay::AddImage(panel, "Lock", "icon_lock", {0, 470}, {120, 120})->preserveAspect = true;
    overlay::AddText(panel, "Notice", kNotice, {0, 240}, {780, 330}, 42, false, false);
    overlay::AddText(panel, "Without", kWithout, {0, -15}, {780, 150}, 36, false, false)->color =
        engine::Color::FromHex("#5B5670");

    engine::Button* yes = overlay::AddButton(panel, "ButtonConsent", "Consent", "button_green",
                                             {0, -310}, kButtonSize, 60);
    engine::Button* no = overlay::AddButton(panel, "ButtonDoNotConsent", "Do not consent",
                                            "button_orange", {0, -490}, kButtonSize, 54);

    // Shared by both buttons: the first tap answers, the form goes with it.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(answer));
    engine::ObjectRef<GameObject> self = root;
    // Each listener holds its own copy of this lambda, so the callback sits behind a shared
    // pointer: once one tap empties it, the other button finds nothing to run. An empty answer
    // looks the same as one already given, so it has to be set.
    auto choose = [pending, self](bool consented) {
        if (!*pending) return;
        // Moved to a local and cleared before anything else runs, so a second tap during Destroy
        // or the callback does nothing. The answer still goes out if the form is already gone.
        auto done = std::move(*pending);
        *pending = nullptr;
        if (GameObject* form = self.Get()) engine::Destroy(form);
        done(consented);
    };
    yes->onClick.AddListener([choose] { choose(true); });
    no->onClick.AddListener([choose] { choose(false); });
    return root;
}

}  // namespace sdk::desktop
