/*
 * Checks how anchors, pivot, size and anchored position turn into a local rect and screen corners,
 * and back. One table of layouts is run in both directions, from fields to offsets and from
 * offsets to fields, against the same numbers. The remaining cases change anchors, parent, scale,
 * rotation or screen size and check which quantity has to stay fixed. Several step a frame after
 * the change, since the layout refresh must not undo it.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {
using namespace engine;
using ui_test::ExpectVec;
using ui_test::kCentre;

// The first five vectors are inputs and the rest are results for a child of a 1080 × 1920 canvas.
// A screen corner is the canvas centre plus localPosition plus the rect's corner: for the top-left
// case, x is 540 - 520 + 0 = 20.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;           // local, relative to the pivot
    Vec2 localPosition;  // relative to the canvas centre
    // Measured from the anchors: offsetMin runs from the lower anchor to the rect's bottom-left
    // corner, offsetMax from the upper anchor to its top-right.
    Vec2 offsetMin, offsetMax;
    Vec2 screenMin, screenMax;  // world corners on a 1080 × 1920 screen
};

// Size is the anchor span plus sizeDelta. The bottom bar spans 1080, so its width is 1080 - 40 =
// 1040 and, with pivot x 0.5, its rect starts at -520. Its anchors lie at y -960 from the centre,
// so an anchored y of 10 gives a local y of -950.
const AnchorCase kAnchorCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {-100, -50, 200, 100},
     {0, 0},
     {-100, -50},
     {100, 50},
     {440, 910},
     {640, 1010}},
    {"top-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {200, 100},
     {20, -30},
     {0, -100, 200, 100},
     {-520, 930},
     {20, -130},
     {220, -30},
     {20, 1790},
     {220, 1890}},
    {"full stretch",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {-540, -960, 1080, 1920},
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0},
     {1080, 1920}},
    {"bottom bar with margins",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {-40, 150},
     {0, 10},
     {-520, 0, 1040, 150},
     {0, -950},
     {20, 10},
     {-20, 160},
     {20, 10},
     {1060, 160}},
    {"off-centre pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {1, 0},
     {100, 50},
     {10, 20},
     {-100, 0, 100, 50},
     {10, 20},
     {-90, 20},
     {10, 70},
     {450, 980},
     {550, 1030}},
    {"stretched, pivot at a corner",
     {0.25f, 0.5f},
     {0.75f, 0.5f},
     {0, 0},
     {0, 60},
     {5, 0},
     {0, 0, 540, 60},
     {-265, 0},
     {5, 0},
     {5, 60},
     {275, 960},
     {815, 1020}},
};

class UiAnchorMathsTest : public ui_test::UiTest, public ::testing::WithParamInterface<AnchorCase> {
  protected:
    // Sets only the anchors and pivot, which decide what sizes, positions and offsets mean. Each
    // test then fills in the rest its own way.
    RectTransform* MakeChild(const AnchorCase& c) {
        auto* rt = CreateUIObject("Child", canvas)->GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        return rt;
    }
    // Initialised after the base fixture is constructed, which MakeCanvas relies on. GoogleTest
    // builds a new fixture for each case, so no canvas is shared.
    GameObject* canvas = MakeCanvas();
};

TEST_P(UiAnchorMathsTest, FieldsGiveRectPositionOffsetsAndCorners) {
    const AnchorCase& c = GetParam();
    RectTransform* rt = MakeChild(c);
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.anchoredPosition);

    EXPECT_EQ(rt->rect(), c.rect);
    ExpectVec(rt->gameObject()->transform.localPosition, c.localPosition, "localPosition");
    ExpectVec(rt->anchoredPosition(), c.anchoredPosition, "anchoredPosition");
    ExpectVec(rt->offsetMin(), c.offsetMin, "offsetMin");
    ExpectVec(rt->offsetMax(), c.offsetMax, "offsetMax");
    auto corners = rt->GetWorldCorners();
    ExpectVec(corners[0], c.screenMin, "bottom-left corner");
    ExpectVec(corners[2], c.screenMax, "top-right corner");
    EXPECT_TRUE(rt->Contains((c.screenMin + c.screenMax) / 2));
    // One pixel past the top-right corner in both directions has to be outside already.
    EXPECT_FALSE(rt->Contains(c.screenMax + Vec2{1, 1}));
}

// The reverse path: sizeDelta is offsetMax minus offsetMin, and the pivot places the anchored
// position between them. For the bottom bar that is (-20 - 20, 160 - 10) = (-40, 150), with an
// anchored x of 20 - 40 × 0.5 = 0.
TEST_P(UiAnchorMathsTest, OffsetsWrittenBackGiveTheSameRect) {
    const AnchorCase& c = GetParam();
    RectTransform* rt = MakeChild(c);
    rt->SetOffsetMin(c.offsetMin);
    // Setting the upper offset has to leave the lower one where the previous line put it, or both
    // size and position come out wrong.
    rt->SetOffsetMax(c.offsetMax);
    ExpectVec(rt->sizeDelta, c.sizeDelta, "sizeDelta");
    ExpectVec(rt->anchoredPosition(), c.anchoredPosition, "anchoredPosition");
    EXPECT_EQ(rt->rect(), c.rect);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiAnchorMathsTest, ::testing::ValuesIn(kAnchorCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names allow only letters, digits and underscores, so "top-left
                             // corner" becomes "top_left_corner". Names that differ only in
                             // punctuation would collide. The cast matters because isalnum is
                             // undefined for negative char values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

using UiRectTransformTest = ui_test::UiTest;

TEST_F(UiRectTransformTest, SizeWithCurrentAnchorsCountsTheAnchorSpan) {
    auto* rt = CreateUIObject("Bar", MakeCanvas())->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0.5f};
    rt->anchorMax = {1, 0.5f};
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 1000);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
    // Horizontally the anchors already span 1080, so a width of 1000 needs a delta of -80.
    // Vertically they coincide, so the delta is the height itself.
    EXPECT_EQ(rt->sizeDelta, (Vec2{-80, 80}));
    EXPECT_EQ(rt->rect().size(), (Vec2{1000, 80}));
}

TEST_F(UiRectTransformTest, LocalPositionIsTheTruthSoTransformEditsShowInAnchoredPosition) {
    auto* rt = CreateUIObject("Icon", MakeCanvas())->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->SetAnchoredPosition({100, -100});
    rt->gameObject()->transform.localPosition.x += 50;  // what a move tween does
    ExpectVec(rt->anchoredPosition(), {150, -100}, "after a transform edit");
    // The frame's refresh must not write an older anchored position back over the edit.
    runtime.Step(1.0 / 60);
    ExpectVec(rt->anchoredPosition(), {150, -100}, "after a frame");
}

TEST_F(UiRectTransformTest, ChangingAnchorsKeepsTheAnchoredPosition) {
    auto* rt = CreateUIObject("Icon", MakeCanvas())->GetComponent<RectTransform>();
    rt->SetAnchoredPosition({10, -40});
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    ExpectVec(rt->anchoredPosition(), {10, -40}, "anchoredPosition");
    // The anchor is now at the top centre, (540, 1920). The rect is 100 × 100 with a centred
    // pivot, so its top edge is at 1920 - 40 + 50 = 1930, above the screen.
    ExpectVec(rt->GetWorldCorners()[1], {kCentre.x + 10 - 50, 1920 - 40 + 50}, "top-left corner");
}

TEST_F(UiRectTransformTest, ResizedScreenKeepsATopAnchoredBarAtTheTop) {
    auto* rt = CreateUIObject("TopBar", MakeCanvas())->GetComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 200};
    rt->SetAnchoredPosition({0, -30});
    // Lays the bar out for the old height first, so the resize has to move an already placed rect.
    runtime.Step(1.0 / 60);
    runtime.SetScreenSize(1080, 2400);  // a taller phone: same scale, taller canvas
    runtime.Step(1.0 / 60);
    auto corners = rt->GetWorldCorners();
    // The top edge stays 30 below the new height, 2400 - 30 = 2370, and the bar's 200 px put its
    // bottom at 2170.
    ExpectVec(corners[1], {0, 2370}, "top-left corner");
    ExpectVec(corners[3], {1080, 2170}, "bottom-right corner");
    ExpectVec(rt->anchoredPosition(), {0, -30}, "anchoredPosition");
}

TEST_F(UiRectTransformTest, ReparentedRectKeepsItsWorldPlaceOnLaterFrames) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeImage("Panel", canvas, {200, 300}, {400, 400});
    auto* rt = MakeImage("Icon", canvas, {-100, 0}, {50, 50})->GetComponent<RectTransform>();
    runtime.Step(1.0 / 60);
    Vec2 before = rt->GetWorldCorners()[0];
    // Without a second argument the move keeps the world position, so the anchored position has to
    // change instead: (-100, 0) - (200, 300) = (-300, -300).
    rt->gameObject()->SetParent(panel);
    runtime.Step(1.0 / 60);
    ExpectVec(rt->GetWorldCorners()[0], before, "bottom-left corner");
    ExpectVec(rt->anchoredPosition(), {-300, -300}, "anchoredPosition in the panel");
}

TEST_F(UiRectTransformTest, CornersFollowTheScaleAndRotationOfTheChain) {
    GameObject* panel = MakeImage("Panel", MakeCanvas(), {100, 0}, {400, 400});
    panel->transform.localScale = {0.5f, 0.5f, 1};
    panel->transform.localRotationZ = 90;
    auto* rt = MakeImage("Icon", panel, {100, 0}, {100, 50})->GetComponent<RectTransform>();
    // Icon centre: 100 along the panel's x, which points up on screen, halved.
    auto corners = rt->GetWorldCorners();
    Vec2 centre = (corners[0] + corners[2]) / 2;
    ExpectVec(centre, {kCentre.x + 100, kCentre.y + 50}, "centre");
    // Half scale makes the icon 50 × 25. Its bottom-left corner at (-25, -12.5) from the centre
    // turns by 90 degrees to (12.5, -25).
    ExpectVec(corners[0], {kCentre.x + 100 + 12.5f, kCentre.y + 50 - 25}, "bottom-left corner");
    EXPECT_TRUE(rt->Contains({kCentre.x + 100 + 10, kCentre.y + 50 + 20}));
    // Turned, the icon reaches only 12.5 px to each side, so 20 is outside; without the rotation
    // it would reach 25.
    EXPECT_FALSE(rt->Contains({kCentre.x + 100 + 20, kCentre.y + 50}));
}

// A zero scale cannot be inverted to bring a point into local space, so even the point the rect
// collapsed onto has to count as outside.
TEST_F(UiRectTransformTest, ARectScaledToNothingContainsNoPoint) {
    GameObject* panel = MakeImage("Panel", MakeCanvas(), {0, 0}, {400, 400});
    panel->transform.localScale = {0, 0, 1};
    EXPECT_FALSE(panel->GetComponent<RectTransform>()->Contains(kCentre));
}

// A screen size with the scale and canvas size it should give.
struct ScreenCase {
    int width, height;
    float scale;
    Vec2 rootSize;
};

class UiCanvasScaleTest : public ui_test::UiTest,
                          public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UiCanvasScaleTest, RootCanvasMapsTheReferenceOntoTheScreen) {
    const ScreenCase& c = GetParam();
    runtime.SetScreenSize(c.width, c.height);
    GameObject* canvasObj = MakeCanvas();
    auto* full = CreateUIObject("Shade", canvasObj)->GetComponent<RectTransform>();
    full->StretchToParent();
    auto* button =
        MakeImage("Button", canvasObj, {100, 0}, {200, 100})->GetComponent<RectTransform>();
    runtime.Step(1.0 / 60);

    Canvas* canvas = canvasObj->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    ExpectVec(Canvas::RootSize(), c.rootSize, "root size");
    // The root canvas's origin is the middle of the screen, which is why child positions are
    // counted from there.
    ExpectVec(canvasObj->transform.position(), {c.width / 2.0f, c.height / 2.0f}, "canvas centre");
    auto corners = full->GetWorldCorners();
    ExpectVec(corners[0], {0, 0}, "stretched bottom-left");
    ExpectVec(corners[2], {float(c.width), float(c.height)}, "stretched top-right");
    auto b = button->GetWorldCorners();
    // Positions inside the canvas are in reference units and get scaled: on the 540 × 960 screen
    // the button's centre is at 270 + 100 × 0.5 = 320.
    ExpectVec((b[0] + b[2]) / 2, {c.width / 2.0f + 100 * c.scale, c.height / 2.0f},
              "button centre");
    ExpectVec(b[2] - b[0], Vec2{200, 100} * c.scale, "button size");
}

// The scale is the smaller of width / 1080 and height / 1920, and the root size is the screen
// divided by it. For 1920 × 1080 that is 0.5625, giving 1920 / 0.5625 = 3413.333 by 1920, so the
// spare room goes to the width.
INSTANTIATE_TEST_SUITE_P(Screens, UiCanvasScaleTest,
                         ::testing::Values(ScreenCase{1080, 1920, 1, {1080, 1920}},
                                           ScreenCase{540, 960, 0.5f, {1080, 1920}},
                                           ScreenCase{1080, 2400, 1, {1080, 2400}},
                                           ScreenCase{1920, 1080, 0.5625f, {3413.333f, 1920}}));

TEST_F(UiRectTransformTest, ScreenOfNoSizeKeepsTheReferenceMapping) {
    runtime.SetScreenSize(0, 0);  // a minimised window
    // Fitting to a zero-sized screen would give a scale of 0 and then a division by it, so the
    // scale stays at 1 and the root keeps the reference size.
    EXPECT_FLOAT_EQ(Canvas::ScreenScaleFactor(), 1);
    ExpectVec(Canvas::RootSize(), Canvas::kReferenceResolution, "root size");
}

}  // namespace
