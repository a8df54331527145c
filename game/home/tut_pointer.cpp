#include "game/home/tut_pointer.h"

#include <cmath>

#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

void TutPointer::Update() {
    if (findTarget) target = findTarget();
    auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !target->activeInHierarchy()) {
        if (hand) hand->SetActive(false);
        return;
    }
    clock_ += engine::Time::deltaTime;
    const auto corners = rect->GetWorldCorners();
    const engine::Vec2 centre = (corners[0] + corners[2]) / 2;
    // The fingertip touches the control a little above its lower edge.
    const engine::Vec2 tip{centre.x + 0.15f * (corners[2].x - corners[0].x),
                           corners[0].y + 0.3f * (corners[2].y - corners[0].y)};
    const float scale = engine::Canvas::ScreenScaleFactor();
    const float bob = 18 * std::sin(clock_ * 6.0f);
    if (hand) {
        hand->SetActive(true);
        hand->transform.SetPosition(
            {tip.x + handOffset.x * scale, tip.y + (handOffset.y + bob) * scale, 0});
    }
    if (bubble) {
        // The hint reads on the half of the screen the control is not on.
        const float screenMid = engine::Canvas::RootSize().y * scale / 2;
        auto* bubbleRect = bubble->GetComponent<engine::RectTransform>();
        if (bubbleRect)
            bubbleRect->SetAnchoredPosition({0, centre.y < screenMid ? 380.0f : -380.0f});
    }
}

}  // namespace game
