#include "app/desktop/letterbox.h"

#include <gtest/gtest.h>

namespace {

using app::desktop::Letterbox;
using engine::Vec2;

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(LetterboxTest, TheInterfaceFitsWholeAndCentredInAnyDrawable) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {540, 960, 0.5f, 0, 0},             // the default window
        {1080, 1920, 1, 0, 0},              // the reference
        {800, 960, 0.5f, 130, 0},           // wider: bars left and right
        {540, 1200, 0.5f, 0, 120},          // taller: bars above and below
        {1920, 1080, 0.5625f, 656.25f, 0},  // a landscape window still shows the portrait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
        // The interface's corners land on the picture's corners, y flipped.
        ExpectNear(box.ToDrawable({0, 1920}), {c.offsetX, c.offsetY});
        ExpectNear(box.ToDrawable({1080, 0}), {c.w - c.offsetX, c.h - c.offsetY});
        ExpectNear(box.ToScreen(box.ToDrawable({123, 456})), {123, 456});
    }
}

TEST(LetterboxTest, AMinimisedWindowKeepsAUsableMapping) {
    Letterbox box = Letterbox::Fit(0, 0);
    EXPECT_FLOAT_EQ(box.scale, 1);
    ExpectNear(box.ToScreen({540, 960}), {540, 960});
}

TEST(LetterboxTest, WindowPointsMapThroughHighDensityAndClampInTheBars) {
    // A 540 × 960 point window on a display of two pixels a point, widened to 800 points.
    Letterbox box = Letterbox::Fit(1600, 1920);
    ExpectNear(box.WindowToScreen({400, 480}, 800, 960), {540, 960});    // the centre
    ExpectNear(box.WindowToScreen({130, 0}, 800, 960), {0, 1920});       // top-left of picture
    ExpectNear(box.WindowToScreen({670, 960}, 800, 960), {1080, 0});     // bottom-right
    ExpectNear(box.WindowToScreen({10, 480}, 800, 960), {0, 960});       // in the left bar
    ExpectNear(box.WindowToScreen({790, -50}, 800, 960), {1080, 1920});  // beyond, clamped
}

TEST(LetterboxTest, TopLeftInterfacePointsAreTheScreenFlipped) {
    ExpectNear(app::desktop::ScreenToTopLeft({540, 1200}), {540, 720});
    ExpectNear(app::desktop::TopLeftToScreen(app::desktop::ScreenToTopLeft({7, 9})), {7, 9});
}

}  // namespace
