#include "app/desktop/direct_blend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/draw_context.h"
#include "tests/app/desktop/box_quad.h"
#include "tests/app/desktop/pixels.h"

namespace {

using app::desktop::DrawContext;
using app::desktop::Quad;
using desktop_test::Box;
using engine::Color;

constexpr int kW = 300, kH = 280;

// A surface of `format` holding a pattern of every kind of pixel (alpha too) to blend over.
desktop_test::Picture Ground(Uint32 format) {
    desktop_test::Picture s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format));
    for (int y = 0; y < kH; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kW; ++x)
            row[x] = SDL_MapRGBA(s->format, Uint8(x * 7 + y), Uint8(y * 3), Uint8(x ^ y),
                                 Uint8(255 - (x + y) % 256));
    }
    return s;
}

// The frame of shades and translucent lines drawn on `surface`, blended directly or by SDL.
void DrawShades(SDL_Surface* surface, bool direct) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        DrawContext draw(renderer);
        if (direct) draw.list().SetDirectTarget(surface);
        ASSERT_EQ(draw.list().blendsDirect(), direct);
        draw.Begin(kW, kH);
        Color shade = Color::FromHex("#2E2A3B");
        for (float a : {0.6f, 0.02f, 0.5f, 0.999f}) {
            shade.a = a;
            draw.Fill(Box(0, 0, kW, kH), shade);  // a popup's full-screen shade
        }
        draw.Fill(Box(20.4f, 30.6f, 290.2f, 270.9f), {1, 0.3f, 0.3f, 0.3f});  // float edges
        const SDL_Rect clip{40, 50, 200, 150};
        draw.SetClip(&clip);
        draw.Fill(Box(-10, -10, kW + 10, kH + 10), {0.2f, 0.9f, 0.4f, 0.45f});
        draw.Polyline({{10, 10}, {250, 120}, {60, 260}}, {24, 24, 24},
                      std::vector<Color>(3, Color{1, 1, 1, 0.4f}));
        draw.SetClip(nullptr);
        draw.Polyline({{280, 10}, {30, 200}}, {9, 9}, std::vector<Color>(2, Color{0, 0, 1, 0.7f}));
        draw.Finish(true);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
}

// Blended in the target's own pixels, shades and translucent lines come out as SDL blends them,
// in every layout a window or the offscreen surface has, alpha channel included.
TEST(DirectBlendTest, ShadesAndTranslucentRowsMatchWhatSdlBlends) {
    struct Case {
        const char* what;
        Uint32 format;
    };
    const Case cases[] = {{"ARGB8888 (offscreen)", SDL_PIXELFORMAT_ARGB8888},
                          {"RGB888 (an X window)", SDL_PIXELFORMAT_RGB888},
                          {"ABGR8888", SDL_PIXELFORMAT_ABGR8888}};
    for (const Case& c : cases) {
        desktop_test::Picture slow = Ground(c.format), fast = Ground(c.format);
        const desktop_test::Picture ground = Ground(c.format);
        ASSERT_TRUE(app::desktop::CanBlendDirect(fast.get())) << c.what;
        DrawShades(slow.get(), false);
        DrawShades(fast.get(), true);
        int worst = 0, changed = 0;
        for (int y = 0; y < kH; ++y) {
            const Uint8* a = static_cast<const Uint8*>(slow->pixels) + y * slow->pitch;
            const Uint8* b = static_cast<const Uint8*>(fast->pixels) + y * fast->pitch;
            const Uint8* g = static_cast<const Uint8*>(ground->pixels) + y * ground->pitch;
            for (int i = 0; i < kW * 4; ++i) {
                // The spare top byte of a layout without alpha is nobody's business.
                if (slow->format->Amask == 0 && i % 4 == 3) continue;
                worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
                changed += a[i] != g[i];
            }
        }
        EXPECT_LE(worst, 3) << c.what;
        EXPECT_GT(changed, kW * kH) << c.what << ": the shades were drawn";
    }
}

TEST(DirectBlendTest, OnlySurfacesOfByteWideChannelsAreWrittenDirectly) {
    desktop_test::Picture wide(
        SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB2101010));
    desktop_test::Picture narrow(
        SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(app::desktop::CanBlendDirect(wide.get()));
    EXPECT_FALSE(app::desktop::CanBlendDirect(narrow.get()));
    EXPECT_FALSE(app::desktop::CanBlendDirect(nullptr));
}

}  // namespace
