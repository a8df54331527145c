// A window's labels rendered on the worker thread: drawn once ready, the very pixels a label
// rendered in its frame has, never another text's rendering, and a cache torn down with
// renderings under way leaves nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/text_cache.h"
#include "tests/app/desktop/pixels.h"

namespace {

using app::desktop::TextAlign;
using app::desktop::TextCache;
using app::desktop::TextTexture;

struct Ask {
    const char* what;
    std::string text;
    int pixels;
    bool bold;
    int outline;
    int boxWidth, boxHeight;
    TextAlign align;
};

// A victory title, a title made smaller to fit its ribbon, a wrapped paragraph made smaller to
// fit its box, a plain body line and a short figure.
const std::vector<Ask> kAsks = {
    {"title", "Level Complete!", 120, true, 6, 1000, 160, TextAlign::Center},
    {"fitted title", "Level Complete!", 120, true, 6, 500, 160, TextAlign::Center},
    {"paragraph",
     "We use your data to show ads that suit you. You can change this at any time in Settings.", 48,
     false, 0, 600, 240, TextAlign::Left},
    {"body line", "Not enough gold", 40, false, 0, 800, 60, TextAlign::Right},
    {"figure", "12", 60, true, 3, 300, 80, TextAlign::Center},
};

class TextWorkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 1100, 600, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        TTF_Quit();
    }
    TextTexture Get(TextCache& cache, const Ask& a) {
        return cache.Get(a.text, a.pixels, a.bold, a.outline, a.boxWidth, a.boxHeight, a.align,
                         SDL_Color{250, 220, 60, 255}, SDL_Color{90, 40, 10, 255});
    }
    // The label drawn as the game draws it, outline under fill, onto a cleared picture.
    std::vector<Uint32> Drawn(const TextTexture& t) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        if (t.outline) {
            SDL_Rect at{0, 0, t.width + 2 * t.outlinePixels, t.height + 2 * t.outlinePixels};
            SDL_QueryTexture(t.outline, nullptr, nullptr, &at.w, &at.h);
            SDL_RenderCopy(renderer, t.outline, nullptr, &at);
        }
        SDL_Rect at{t.outlinePixels, t.outlinePixels, t.width, t.height};
        SDL_RenderCopy(renderer, t.fill, nullptr, &at);
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return std::vector<Uint32>(p, p + surface->w * surface->h);
    }
    desktop_test::Picture surface;
    SDL_Renderer* renderer = nullptr;
};

// The frame a label is asked for on the worker it is missing and the cache settling; once
// rendered the next frame draws it, alike to rendering it in its frame, and the cache settles.
TEST_F(TextWorkerTest, ALabelFromTheWorkerIsDrawnOnceReadyAsRenderedInItsFrame) {
    for (const Ask& a : kAsks) {
        TextCache inFrame(renderer), window(renderer);
        ASSERT_TRUE(inFrame.Open(nullptr));
        ASSERT_TRUE(window.Open(nullptr));
        window.SetRenderOffFrame(true);
        const TextTexture expected = Get(inFrame, a);
        ASSERT_TRUE(expected.fill) << a.what;
        TextTexture first = Get(window, a);
        // A short figure is rendered in its frame; the rest wait for the worker.
        const bool quick = a.text == "12";
        EXPECT_EQ(first.fill != nullptr, quick) << a.what;
        window.EndFrame();
        EXPECT_EQ(window.Settling(), !quick) << a.what;
        window.WaitForRenderings();
        const TextTexture ready = Get(window, a);
        ASSERT_TRUE(ready.fill) << a.what;
        EXPECT_EQ(ready.zoom, 1) << a.what;
        EXPECT_EQ(ready.width, expected.width) << a.what;
        EXPECT_EQ(ready.height, expected.height) << a.what;
        EXPECT_EQ(ready.outlinePixels, expected.outlinePixels) << a.what;
        EXPECT_EQ(ready.outline != nullptr, expected.outline != nullptr) << a.what;
        EXPECT_TRUE(Drawn(ready) == Drawn(expected)) << a.what;
        window.EndFrame();
        EXPECT_FALSE(window.Settling()) << a.what;
    }
}

// A label whose text changes while its rendering is under way shows nothing until the new
// text's own rendering is ready, never the old one's.
TEST_F(TextWorkerTest, ALabelChangedWhilePendingShowsOnlyItsNewText) {
    TextCache inFrame(renderer), window(renderer);
    ASSERT_TRUE(inFrame.Open(nullptr));
    ASSERT_TRUE(window.Open(nullptr));
    window.SetRenderOffFrame(true);
    Ask before = kAsks[0], after = kAsks[0];
    before.text = "Level Complete!";
    after.text = "Level Failed...";
    EXPECT_FALSE(Get(window, before).fill);
    window.EndFrame();
    EXPECT_FALSE(Get(window, after).fill);  // asked while the old text renders
    window.WaitForRenderings();
    window.EndFrame();
    // Whenever the old text's rendering is collected, the new text's is what is drawn.
    window.WaitForRenderings();
    const TextTexture shown = Get(window, after);
    ASSERT_TRUE(shown.fill);
    EXPECT_TRUE(Drawn(shown) == Drawn(Get(inFrame, after)));
    EXPECT_FALSE(Drawn(shown) == Drawn(Get(inFrame, before)));
}

// Torn down with many big labels asked and none collected, and with the worker turned off while
// some render: nothing leaks or is used after it is gone (the sanitizers check).
TEST_F(TextWorkerTest, TearingDownWithRenderingsPendingLeavesNothingBehind) {
    for (bool turnedOff : {false, true}) {
        TextCache window(renderer);
        ASSERT_TRUE(window.Open(nullptr));
        window.SetRenderOffFrame(true);
        for (int i = 0; i < 12; ++i) {
            Ask a = kAsks[0];
            a.text = "Level " + std::to_string(100 + i) + " Complete!";
            a.pixels = 90 + i;
            EXPECT_FALSE(Get(window, a).fill) << turnedOff;
        }
        if (turnedOff) {
            // Off again (as offscreen): what was under way is collected and drawn in its frame.
            window.SetRenderOffFrame(false);
            Ask a = kAsks[0];
            a.text = "Level 100 Complete!";
            a.pixels = 90;
            EXPECT_TRUE(Get(window, a).fill);
        }
    }
}

}  // namespace
