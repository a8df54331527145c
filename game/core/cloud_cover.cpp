/*
 * Builds a sky and ten clouds under one root, and moves them whenever that root is activated.
 * Build leaves the root inactive with its direction set, so activating it is what starts a motion.
 * The two halves are tied by child order: the sky must be child 0, and cloud k must be child k +
 * 1, or the clouds take the wrong resting places.
 */
#include "game/core/cloud_cover.h"

#include <array>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

using engine::Vec2;

constexpr const char* kSky = "#BFE8FF";
constexpr Vec2 kCloudSize{860, 560};
// Where each cloud rests on the covered 1080 × 1920 screen: five staggered rows of two, wide
// enough to overlap every gap.
constexpr std::array<Vec2, 10> kCovered{{{-280, 800},
                                         {300, 700},
                                         {-320, 380},
                                         {280, 300},
                                         {-260, -20},
                                         {320, -100},
                                         {-300, -420},
                                         {260, -500},
                                         {-280, -820},
                                         {300, -760}}};
// Out past the nearer side of the screen.
constexpr float kOpenShift = 1100;

// Shifts a cloud sideways only, towards the side it already leans to: (-280, 800) opens to (-1380,
// 800) and (300, 700) to (1400, 700). Even the smallest offset, 260, ends at 1360, which leaves
// the inner edge of an 860 wide cloud at 930, well past the half width of 540.
Vec2 OpenPosition(Vec2 covered) {
    return {covered.x + (covered.x < 0 ? -kOpenShift : kOpenShift), covered.y};
}

}  // namespace

void CloudCover::OnEnable() {
    engine::GameObject* obj = gameObject();
    auto& children = obj->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::GameObject* child = children[i];
        // Stops a motion still running from an earlier activation, which would otherwise pull
        // against the new one.
        engine::Tween::Kill(child);
        auto* image = child->GetComponent<engine::Image>();
        if (!image) continue;
        if (i == 0) {  // the sky behind the clouds fills what they leave open
            image->color.a = closing ? 0 : 1;
            engine::Tween::Fade(*image, closing ? 1 : 0, kMotionSeconds);
            continue;
        }
        const std::size_t k = i - 1;
        if (k >= kCovered.size()) continue;
        const Vec2 covered = kCovered[k];
        const Vec2 from = closing ? OpenPosition(covered) : covered;
        const Vec2 to = closing ? covered : OpenPosition(covered);
        // The start is set outright each time, so a motion cut short does not affect the next one.
        child->transform.localPosition = {from.x, from.y, 0};
        engine::Tween::LocalMove(child->transform, {to.x, to.y, 0}, kMotionSeconds)
            .SetEase(closing ? engine::Ease::OutCubic : engine::Ease::OutQuad);
    }
}

CloudCover* CloudCover::Build(engine::GameObject* parent, const char* name, bool closing) {
    engine::BuildScope scope;
    engine::GameObject* root = engine::CreateUIObject(name, parent);
    engine::RectTransform::Of(root)->StretchToParent();

    engine::GameObject* sky = engine::CreateUIObject("Sky", root);
    engine::RectTransform::Of(sky)->StretchToParent();
    auto* fill = sky->AddComponent<engine::Image>();
    fill->color = engine::Color::FromHex(kSky);
    fill->raycastTarget = false;

    for (std::size_t i = 0; i < kCovered.size(); ++i) {
        engine::GameObject* cloud = engine::CreateUIObject("Cloud" + std::to_string(i), root);
        auto* rect = engine::RectTransform::Of(cloud);
        rect->sizeDelta = kCloudSize;
        rect->SetAnchoredPosition(kCovered[i]);
        auto* image = cloud->AddComponent<engine::Image>();
        image->sprite = "cloud";
        image->raycastTarget = false;
    }

    auto* cover = root->AddComponent<CloudCover>();
    cover->closing = closing;
    // Switched off while the build scope is still open, so that building the cover does not itself
    // play a motion.
    root->SetActive(false);
    return cover;
}

}  // namespace game
