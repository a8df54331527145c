#include "app/desktop/draw_context.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/desktop/sprite_cache.h"
#include "tests/app/desktop/box_quad.h"
#include "tests/app/desktop/pixels.h"

namespace {

using app::desktop::DrawContext;
using app::desktop::Quad;
using desktop_test::Box;
using engine::Color;

class DrawContextTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 400;

    void SetUp() override {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        draw = std::make_unique<DrawContext>(renderer);
        draw->Begin(kSize, kSize);
        draw->Fill(Box(0, 0, kSize, kSize), kGround);
    }
    void TearDown() override {
        draw.reset();
        SDL_DestroyRenderer(renderer);
    }
    // The frame's commands drawn (once), then the pixel read back.
    Color At(int x, int y) {
        if (!finished) draw->Finish(true);
        finished = true;
        SDL_RenderFlush(renderer);
        return desktop_test::PixelAt(surface.get(), x, y);
    }
    static Color Blend(Color over, Color under) {
        return {over.r * over.a + under.r * (1 - over.a), over.g * over.a + under.g * (1 - over.a),
                over.b * over.a + under.b * (1 - over.a), 1};
    }

    static inline const Color kGround = Color::FromHex("#9BE07A");
    desktop_test::Picture surface;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<DrawContext> draw;
    bool finished = false;
};

// Big shades take a faster road than small fills; both must blend the same.
TEST_F(DrawContextTest, TranslucentFillsBlendTheSameWhateverTheirSize) {
    Color shade = Color::FromHex("#2E2A3B");
    shade.a = 0.6f;
    Color tint = Color::FromHex("#FF4D4D");
    tint.a = 0.3f;
    draw->Fill(Box(10, 10, 40, 40), shade);     // small: blended directly
    draw->Fill(Box(50, 50, 390, 300), shade);   // big
    draw->Fill(Box(100, 310, 380, 395), tint);  // big, another colour
    draw->Fill(Box(60, 60, 370, 290), tint);    // big, over the first big one

    const Color shaded = Blend(shade, kGround);
    EXPECT_TRUE(desktop_test::Near(At(20, 20), shaded, 2.5f / 255)) << "small";
    EXPECT_TRUE(desktop_test::Near(At(55, 55), shaded, 2.5f / 255)) << "big";
    EXPECT_TRUE(desktop_test::Near(At(389, 299), shaded, 2.5f / 255)) << "big, last pixel";
    EXPECT_TRUE(desktop_test::Near(At(200, 350), Blend(tint, kGround), 2.5f / 255));
    EXPECT_TRUE(desktop_test::Near(At(200, 200), Blend(tint, shaded), 3.5f / 255));
    // Nothing outside the rectangles.
    for (auto [x, y] : {std::pair{49, 100}, {390, 100}, {100, 49}, {45, 305}})
        EXPECT_TRUE(desktop_test::Near(At(x, y), kGround, 1.5f / 255)) << x << "," << y;
}

// A plain texture of one colour, w × h.
SDL_Texture* Plain(SDL_Renderer* renderer, Uint32 argb, int w, int h) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<Uint32> pixels(std::size_t(w * h), argb);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    return t;
}

// An opaque picture copied unblended shows the same pixels as blended, tinted or not, and hides
// what lies under it; one with a single see-through pixel is not taken for opaque.
TEST_F(DrawContextTest, AnOpaquePictureCopiedUnblendedLooksAsBlended) {
    auto opaqueSurface = [](int w, int h) {
        desktop_test::Picture s(
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        auto* p = static_cast<Uint32*>(s->pixels);
        for (int i = 0; i < w * h; ++i) p[i] = 0xFF000000u | (Uint32(i) * 2654435761u >> 8);
        return s;
    };
    desktop_test::Picture small = opaqueSurface(32, 32), whole = opaqueSurface(kSize, kSize);
    EXPECT_TRUE(app::desktop::Opaque(small.get()));
    auto* last = static_cast<Uint32*>(small->pixels) + 32 * 31 + 5;
    *last &= 0xFEFFFFFFu;
    EXPECT_FALSE(app::desktop::Opaque(small.get())) << "one pixel short of opaque";
    *last |= 0xFF000000u;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, small.get());
    SDL_Texture* cover = SDL_CreateTextureFromSurface(renderer, whole.get());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(cover, SDL_BLENDMODE_BLEND);
    struct Shot {
        desktop_test::Picture pixels;
        int run;
    };
    auto shot = [&](bool opaque, bool covered) {
        draw->Begin(kSize, kSize);
        draw->Fill(Box(0, 0, kSize, kSize), kGround);
        if (covered)
            draw->Texture(cover, nullptr, Box(0, 0, kSize, kSize), Color::White(), true, opaque);
        draw->Texture(t, nullptr, Box(10, 10, 42, 42), Color::White(), true, opaque);
        draw->Texture(t, nullptr, Box(60, 60, 92, 92), {1, 0.5f, 0.8f, 1}, false, opaque);
        draw->Texture(t, nullptr, Box(100, 100, 197, 171), Color::White(), false,
                      opaque);  // scaled
        draw->Finish(true);
        SDL_RenderFlush(renderer);
        return Shot{desktop_test::Picture(SDL_DuplicateSurface(surface.get())),
                    draw->list().lastCommandsRun()};
    };
    const std::size_t bytes = std::size_t(kSize) * std::size_t(surface->pitch);
    for (bool covered : {false, true}) {
        Shot blended = shot(false, covered), copied = shot(true, covered);
        EXPECT_EQ(std::memcmp(blended.pixels->pixels, copied.pixels->pixels, bytes), 0) << covered;
        EXPECT_EQ(copied.run, 4) << covered;
        EXPECT_EQ(blended.run, covered ? 5 : 4) << covered;
    }
    finished = true;
    SDL_DestroyTexture(t);
    SDL_DestroyTexture(cover);
}

int Area(const std::vector<SDL_Rect>& rects) {
    int area = 0;
    for (const SDL_Rect& r : rects) area += r.w * r.h;
    return area;
}

// Only what changed is drawn again, and a texture let go of while the picture on screen still
// shows it neither makes the whole frame be drawn again nor is destroyed under that picture.
TEST_F(DrawContextTest, OnlyChangesAreDrawnAndAForgottenTextureGoesWhenNothingNamesIt) {
    SDL_Texture* stays = Plain(renderer, 0xFF3050E0, 40, 40);
    SDL_Texture* goes = Plain(renderer, 0xFFE03030, 30, 30);
    auto frame = [&](bool withGoes) {
        draw->Begin(kSize, kSize);
        draw->Fill(Box(0, 0, kSize, kSize), kGround);
        draw->Texture(stays, nullptr, Box(20, 20, 60, 60), Color::White());
        if (withGoes) draw->Texture(goes, nullptr, Box(200, 200, 230, 230), Color::White());
        return draw->Finish();
    };
    EXPECT_EQ(Area(frame(false)), kSize * kSize) << "the first frame is drawn whole";
    EXPECT_TRUE(frame(false).empty()) << "nothing changed";
    // Damage keeps a pixel's margin around what moved.
    auto alone = [](int area) { return area >= 30 * 30 && area <= 32 * 32; };
    EXPECT_PRED1(alone, Area(frame(true))) << "the new picture alone";
    app::desktop::ForgetTexture(goes);  // the screen still shows it
    EXPECT_PRED1(alone, Area(frame(false))) << "where it was, not the whole frame";
    EXPECT_TRUE(frame(false).empty());
    finished = true;
    SDL_RenderFlush(renderer);
    EXPECT_TRUE(
        desktop_test::Near(desktop_test::PixelAt(surface.get(), 215, 215), kGround, 1.5f / 255));
    EXPECT_TRUE(desktop_test::Near(desktop_test::PixelAt(surface.get(), 40, 40),
                                   Color::FromHex("#3050E0"), 1.5f / 255));
    SDL_DestroyTexture(stays);
}

// What an opaque cover hides is not drawn, and the picture is the same as drawing everything;
// a cover that leaves a pixel of the area to what lies under it hides nothing there.
TEST_F(DrawContextTest, WhatAnOpaqueCoverHidesIsNotDrawn) {
    SDL_Texture* picture = Plain(renderer, 0xFF3050E0, 40, 40);
    Color shade = Color::FromHex("#2E2A3B");
    shade.a = 0.6f;
    const Color cover = Color::FromHex("#F0E0C0");
    struct Case {
        const char* what;
        Quad cover;
        bool hides;
    };
    const Case cases[] = {
        {"the whole frame", Box(0, 0, kSize, kSize), true},
        {"half a pixel short", Box(0.5f, 0, kSize, kSize), false},
        {"a column short", Box(1, 0, kSize, kSize), false},
    };
    for (const Case& c : cases) {
        draw->Begin(kSize, kSize);
        draw->Fill(Box(0, 0, kSize, kSize), kGround);
        draw->Fill(Box(0, 0, kSize, kSize), shade);  // tiles of a plain texture
        draw->Texture(picture, nullptr, Box(100, 100, 140, 140), Color::White());
        draw->Fill(c.cover, cover);
        draw->Texture(picture, nullptr, Box(200, 200, 240, 240), {1, 1, 1, 0.5f});
        draw->Finish(true);
        SDL_RenderFlush(renderer);
        const int run = draw->list().lastCommandsRun();
        if (c.hides) {
            EXPECT_EQ(run, 2) << c.what;
        } else {
            EXPECT_GT(run, 5) << c.what;
        }
        auto at = [&](int x, int y) { return desktop_test::PixelAt(surface.get(), x, y); };
        EXPECT_TRUE(desktop_test::Near(at(120, 120), cover, 1.5f / 255)) << c.what;
        EXPECT_TRUE(desktop_test::Near(at(220, 220), Blend({0.188f, 0.314f, 0.878f, 0.5f}, cover),
                                       2.5f / 255))
            << c.what;
        // The column left uncovered shows what lies under the cover.
        if (c.cover.bl.x >= 1) {
            EXPECT_TRUE(desktop_test::Near(at(0, 50), Blend(shade, kGround), 2.5f / 255)) << c.what;
        }
    }
    finished = true;
    SDL_DestroyTexture(picture);
}

}  // namespace
