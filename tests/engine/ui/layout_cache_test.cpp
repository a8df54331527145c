// Canvases refresh only what changed and rects keep their computed size between changes; these
// cases check that every change that matters still reaches the screen.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {
using namespace engine;
using ui_test::ExpectVec;
using ui_test::kCentre;

// A 400 × 400 panel centred on the canvas, and a 40 × 40 badge pinned to its top-right corner.
class UiLayoutCacheTest : public ui_test::UiTest {
  protected:
    void SetUp() override {
        canvas = MakeCanvas();
        panel = MakeImage("Panel", canvas, {0, 0}, {400, 400})->GetComponent<RectTransform>();
        badge = MakeImage("Badge", panel->gameObject(), {0, 0}, {40, 40})
                    ->GetComponent<RectTransform>();
        badge->anchorMin = badge->anchorMax = {1, 1};
        badge->SetAnchoredPosition({0, 0});
        runtime.Step(1.0 / 60);
    }
    // Where the badge's centre is drawn: its transform as the frame left it, read without
    // bringing any rect up to date first.
    Vec2 BadgeCentre() const { return Vec2(badge->gameObject()->transform.position()); }

    GameObject* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* badge = nullptr;
};

// Each case changes the panel or the screen after a frame; the badge must sit at the panel's
// top-right corner afterwards, both when read at once and after the next frame's refresh.
struct LayoutChangeCase {
    const char* name;
    std::function<void(RectTransform* panel, GameObject* canvas, Runtime& runtime)> change;
    Vec2 badgeCentre;  // in screen pixels
};

class UiLayoutChangeTest : public UiLayoutCacheTest,
                           public ::testing::WithParamInterface<LayoutChangeCase> {};

TEST_P(UiLayoutChangeTest, BadgeFollowsThePanelCorner) {
    GetParam().change(panel, canvas, runtime);
    runtime.Step(1.0 / 60);
    ExpectVec(BadgeCentre(), GetParam().badgeCentre, "after the frame");
    ExpectVec(badge->anchoredPosition(), {0, 0}, "anchoredPosition");
    runtime.Step(1.0 / 60);
    ExpectVec(BadgeCentre(), GetParam().badgeCentre, "a frame later");
}

const LayoutChangeCase kLayoutChanges[] = {
    {"PanelResized",
     [](RectTransform* panel, GameObject*, Runtime&) {
         panel->sizeDelta = {600, 200};
     },
     {kCentre.x + 300, kCentre.y + 100}},
    {"PanelMovedByItsTransform",
     [](RectTransform* panel, GameObject*, Runtime&) {
         panel->gameObject()->transform.localPosition.x += 100;
     },
     {kCentre.x + 300, kCentre.y + 200}},
    {"PanelPivotMoved",
     // The anchored position is kept, so the panel itself shifts by half its size.
     [](RectTransform* panel, GameObject*, Runtime&) {
         panel->pivot = {0, 0};
     },
     {kCentre.x + 400, kCentre.y + 400}},
    {"PanelStretchedOverTheCanvas",
     [](RectTransform* panel, GameObject*, Runtime&) { panel->StretchToParent(); },
     {1080, 1920}},
    {"PanelResizedWhileItsCanvasWasOff",
     [](RectTransform* panel, GameObject* canvas, Runtime& rt) {
         canvas->SetActive(false);
         rt.Step(1.0 / 60);
         panel->sizeDelta = {600, 200};
         rt.Step(1.0 / 60);
         canvas->SetActive(true);
     },
     {kCentre.x + 300, kCentre.y + 100}},
    {"ScreenResized",
     // Half the width: the reference fits at half scale and the panel shrinks with it.
     [](RectTransform*, GameObject*, Runtime& rt) { rt.SetScreenSize(540, 1920); },
     {270 + 100, 960 + 100}},
};

INSTANTIATE_TEST_SUITE_P(Changes, UiLayoutChangeTest, ::testing::ValuesIn(kLayoutChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiLayoutCacheTest, StretchedChildRectFollowsItsParentAndANewParent) {
    auto* fill = CreateUIObject("Fill", panel->gameObject())->GetComponent<RectTransform>();
    fill->StretchToParent();
    EXPECT_EQ(fill->rect().size(), (Vec2{400, 400}));
    panel->sizeDelta = {300, 100};
    EXPECT_EQ(fill->rect().size(), (Vec2{300, 100})) << "read straight after the resize";

    auto* other = MakeImage("Other", canvas, {0, 0}, {50, 70})->GetComponent<RectTransform>();
    fill->gameObject()->SetParent(other->gameObject(), false);
    EXPECT_EQ(fill->rect().size(), (Vec2{50, 70})) << "after moving to another parent";
    fill->gameObject()->SetParent(canvas, false);
    EXPECT_EQ(fill->rect().size(), Canvas::RootSize()) << "under the canvas itself";
}

TEST_F(UiLayoutCacheTest, UntouchedCanvasKeepsItsRectsWhileAnotherChanges) {
    GameObject* second = MakeCanvas("Second", 1);
    auto* icon = MakeImage("Icon", second, {-200, 0}, {80, 80})->GetComponent<RectTransform>();
    runtime.Step(1.0 / 60);
    panel->sizeDelta = {600, 200};
    runtime.Step(1.0 / 60);
    ExpectVec(icon->GetWorldCorners()[0], {kCentre.x - 240, kCentre.y - 40}, "other canvas");
    ExpectVec(BadgeCentre(), {kCentre.x + 300, kCentre.y + 100}, "changed canvas");
}

TEST_F(UiLayoutCacheTest, RemovedGraphicIsNeitherFoundNorDrawnNorHit) {
    GameObject* obj = badge->gameObject();
    auto* image = obj->GetComponent<Image>();
    ASSERT_EQ(obj->GetComponent<Graphic>(), image) << "found through its base class";
    Vec2 inside = BadgeCentre() - Vec2{5, 5};  // on the badge and on the panel below it
    ASSERT_EQ(EventSystem::Raycast(inside), obj);
    Destroy(image);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(obj->GetComponent<Image>(), nullptr);
    EXPECT_EQ(obj->GetComponent<Graphic>(), nullptr);
    EXPECT_TRUE(obj->GetComponents<Graphic>().empty());
    for (const CanvasGraphic& g : CollectCanvasGraphics())
        EXPECT_NE(g.graphic->gameObject(), obj) << "still drawn";
    EXPECT_EQ(EventSystem::Raycast(inside), panel->gameObject()) << "the panel below";
    EXPECT_EQ(obj->GetComponent<RectTransform>(), badge) << "the rest stays";
}

}  // namespace
