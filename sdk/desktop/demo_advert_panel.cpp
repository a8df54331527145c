/*
 * Shows a full-screen demo advert that counts down and reports once whether it was watched to the
 * end. Show builds the widgets, hands the changing ones to the component and draws the first
 * values. From then on Update adds real time and either redraws through Refresh or finishes
 * through End. The close button leads to End too, so both ways out share one guard, one removal
 * and one callback.
 */
#include "sdk/desktop/demo_advert_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object_ref.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/desktop/overlay_ui.h"

namespace sdk::desktop {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kRoundButton = 140;
constexpr float kTopBarY = 850;
constexpr Vec2 kCardSize{900, 1240};

void AddCard(GameObject* root) {
    GameObject* card = overlay::AddImage(root, "Card", "panel", {0, 10}, kCardSize)->gameObject();
    overlay::AddText(card, "Badge", "DEMO ADVERT", {0, 520}, {800, 80}, 44, true, false)->color =
        engine::Color::FromHex("#9B5DE5");
    overlay::AddText(card, "Title", "Quillory", {0, 400}, {820, 150}, 120, true, false);
    overlay::AddText(card, "Tagline", "Draw every friend the way home!", {0, 285}, {820, 80}, 50,
                     false, false);
    const char* emblems[] = {"emblem_girl", "emblem_bookboy", "emblem_footballboy"};
    for (int i = 0; i < 3; ++i) {
        // Centres the middle emblem: i = 0, 1, 2 gives x = -250, 0, 250, and a width of 210 leaves
        // 40 between neighbours.
        overlay::AddImage(card, std::string("Friend") + std::to_string(i), emblems[i],
                          {float(i - 1) * 250, 50}, {210, 210})
            ->preserveAspect = true;
    }
    overlay::AddText(card, "Pitch", "50 levels, a home to build,\nstickers, skins and a jigsaw.",
                     {0, -200}, {820, 170}, 48, false, false);
    engine::Image* coin = overlay::AddImage(card, "Coin", "icon_coin", {-250, -440}, {110, 110});
    coin->preserveAspect = true;
    overlay::AddText(card, "Reward", "Watch to the end\nfor your reward", {70, -440}, {520, 150},
                     46, true, false);
}

}  // namespace

DemoAdvertPanel* DemoAdvertPanel::Show(double seconds, std::function<void(bool watched)> onEnd) {
    engine::BuildScope scope;
    GameObject* root = overlay::MakeOverlay(kName, overlay::kAdvertSorting, overlay::kDark, 1);

    // The progress of the countdown along the top edge.
    GameObject* track = engine::CreateUIObject("Progress", root);
    auto* trackRect = track->GetComponent<engine::RectTransform>();
    // Anchored to both top corners with no extra width, the track stretches with the screen; the
    // pivot on its upper edge makes its 14 units hang down from the top.
    trackRect->anchorMin = {0, 1};
    trackRect->anchorMax = {1, 1};
    trackRect->pivot = {0.5f, 1};
    trackRect->sizeDelta = {0, 14};
    trackRect->SetAnchoredPosition({0, 0});
    auto* bar = track->AddComponent<engine::Image>();
    bar->color = engine::Color::FromHex(overlay::kGold);
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    bar->raycastTarget = false;

    // The bar is 1000 wide, so the timer at -430 and the close button at 430, each 140 wide, end
    // exactly at its edges: 430 + 70 = 500.
    GameObject* top = overlay::Place(root, "TopBar", {0, kTopBarY}, {1000, kRoundButton});
    // A plain face for the seconds, so it does not read as a second button.
    GameObject* timer =
        overlay::AddImage(top, "Timer", "panel", {-430, 0}, {kRoundButton, kRoundButton})
            ->gameObject();
    engine::Text* number =
        overlay::AddText(timer, "Seconds", "", {0, 0}, {120, 100}, 64, true, false);
    engine::Text* note = overlay::AddText(top, "Status", "", {-40, 0}, {620, 80}, 44, true, true);

    GameObject* close = overlay::Place(top, "ButtonClose", {430, 0}, {kRoundButton, kRoundButton});
    close->AddComponent<engine::Image>()->sprite = "button_round";
    overlay::AddImage(close, "Icon", "icon_close", {0, 6}, {76, 76});
    auto* closeButton = close->AddComponent<engine::Button>();

    AddCard(root);
    overlay::AddText(root, "Footer", "A stand-in advert of the desktop build: nothing is loaded.",
                     {0, -860}, {1000, 60}, 34, false, true);

    auto* panel = root->AddComponent<DemoAdvertPanel>();
    panel->seconds = seconds;
    panel->countdown = number;
    panel->status = note;
    panel->progress = bar;
    panel->onEnd = std::move(onEnd);
    // The listener holds a reference it has to look up, not a raw pointer, so a tap that comes
    // after the panel is gone does nothing.
    engine::ObjectRef<DemoAdvertPanel> ref = panel;
    closeButton->onClick.AddListener([ref] {
        if (DemoAdvertPanel* live = ref.Get()) live->ButtonClose();
    });
    // The two texts were created empty; this fills them before the first Update.
    panel->Refresh();
    return panel;
}

void DemoAdvertPanel::Update() {
    if (ended_) return;
    // Real time: the game's own time stands still while the advert shows.
    elapsed_ += engine::Time::unscaledDeltaTime;
    // The small tolerance absorbs rounding in the summed frame times: a total of 4.9999999 already
    // counts as the full 5 seconds instead of costing one more frame.
    if (elapsed_ + 1e-6 >= seconds) return End(true);
    Refresh();
}

// Rounds the time left up, so with 5 seconds and 3.2 elapsed it shows 2 and a bar filled to 0.64.
// Taking off 1e-6 first keeps 2.0000001 from showing as 3. The number never falls below 1, even
// for a duration of 0, where the bar is drawn full instead of dividing by zero.
void DemoAdvertPanel::Refresh() {
    const double left = std::max(0.0, seconds - elapsed_);
    const int whole = int(std::ceil(left - 1e-6));
    if (countdown) countdown->text = std::to_string(std::max(whole, 1));
    if (status) status->text = "Reward in " + std::to_string(std::max(whole, 1)) + " s";
    if (progress) progress->fillAmount = seconds > 0 ? float(elapsed_ / seconds) : 1;
}

void DemoAdvertPanel::ButtonClose() {
    End(false);
}

// The flag is set first, so a later Update or tap cannot end the advert twice. The callback is
// moved to a local before the panel is destroyed and runs last, so it doesn't depend on the
// panel's own field. It may be empty: the owner clears it to remove the panel silently.
void DemoAdvertPanel::End(bool watched) {
    if (ended_) return;
    ended_ = true;
    auto done = std::move(onEnd);
    onEnd = nullptr;
    engine::Destroy(gameObject());
    if (done) done(watched);
}

}  // namespace sdk::desktop
