#include "app/desktop/texture_blend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/desktop/direct_blend.h"
#include "app/desktop/draw_context.h"
#include "tests/app/desktop/box_quad.h"
#include "tests/app/desktop/pixels.h"

namespace {

using app::desktop::DrawContext;
using desktop_test::Box;
using desktop_test::Picture;

constexpr int kW = 240, kH = 200;
constexpr int kArtW = 64, kArtH = 48;

Uint32* RowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// A target of `format` holding every kind of pixel (alpha too) to blend over.
Picture Ground(Uint32 format) {
    Picture s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            RowOf(s.get(), y)[x] = SDL_MapRGBA(s->format, Uint8(x * 7 + y), Uint8(y * 3),
                                               Uint8(x ^ y), Uint8(255 - (x + y) % 256));
    return s;
}

// A picture as sprites are: an opaque middle, a see-through surround and soft edges between,
// with colours that change from pixel to pixel so that a sample taken from the wrong place
// shows.
Picture Art() {
    Picture s(SDL_CreateRGBSurfaceWithFormat(0, kArtW, kArtH, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kArtH; ++y) {
        for (int x = 0; x < kArtW; ++x) {
            const int edge = std::min({x, y, kArtW - 1 - x, kArtH - 1 - y});
            const int alpha = edge < 4 ? 0 : edge < 12 ? (edge - 4) * 32 : 255;
            RowOf(s.get(), y)[x] = SDL_MapRGBA(s->format, Uint8(x * 4), Uint8(y * 5), Uint8(x * y),
                                               Uint8(std::min(alpha, 255)));
        }
    }
    return s;
}

struct CopyCase {
    const char* what;
    SDL_Rect src;  // w == 0: the whole picture
    SDL_Rect dst;
    SDL_Color mod;
    SDL_Rect clip;  // w == 0: none
};

const SDL_Color kWhite{255, 255, 255, 255};

const CopyCase kCases[] = {
    {"pixel for pixel", {}, {30, 40, kArtW, kArtH}, kWhite, {}},
    {"a part of the picture", {10, 6, 40, 30}, {100, 20, 40, 30}, kWhite, {}},
    {"faded", {}, {30, 40, kArtW, kArtH}, {255, 255, 255, 105}, {}},
    {"tinted", {}, {30, 40, kArtW, kArtH}, {250, 180, 40, 255}, {}},
    {"tinted and faded", {}, {30, 40, kArtW, kArtH}, {90, 200, 255, 30}, {}},
    {"past the target's corner", {}, {-20, -15, kArtW, kArtH}, kWhite, {}},
    {"past the far edges", {}, {kW - 30, kH - 20, kArtW, kArtH}, {255, 255, 255, 200}, {}},
    {"cut by a clip", {}, {30, 40, kArtW, kArtH}, kWhite, {50, 45, 20, 100}},
    {"scaled up", {}, {20, 10, 150, 131}, kWhite, {}},
    {"scaled up, faded and tinted", {}, {20, 10, 150, 131}, {200, 255, 120, 140}, {}},
    {"scaled down", {}, {60, 70, 29, 17}, kWhite, {}},
    {"a part scaled unevenly", {8, 4, 30, 20}, {10, 30, 61, 160}, {255, 255, 255, 105}, {}},
    {"scaled past an edge and clipped", {}, {-40, 100, 170, 120}, kWhite, {0, 120, 200, 60}},
    {"scaled inside a clip", {}, {20, 10, 150, 131}, kWhite, {10, 5, 200, 160}},
};

void SdlCopy(SDL_Surface* target, SDL_Texture* (*make)(SDL_Renderer*, SDL_Surface*),
             const CopyCase& c, bool direct) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Picture art = Art();
    SDL_Texture* texture = make(renderer, art.get());
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // as the game's window has them
    const SDL_Rect clip = c.clip.w > 0 ? c.clip : SDL_Rect{0, 0, kW, kH};
    const SDL_Rect src = c.src.w > 0 ? c.src : SDL_Rect{0, 0, kArtW, kArtH};
    if (direct) {
        app::desktop::TexturePixels pixels;
        ASSERT_TRUE(app::desktop::ReadPixels(texture, true, &pixels));
        ASSERT_TRUE(app::desktop::SamplesAsSdlDoes(src, c.dst, clip, kW, kH)) << c.what;
        app::desktop::BlendCopy(target, clip, pixels, src, c.dst, c.mod);
    } else {
        SDL_SetTextureColorMod(texture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(texture, c.mod.a);
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderCopy(renderer, texture, c.src.w > 0 ? &c.src : nullptr, &c.dst);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

struct Comparison {
    int worst = 0;    // the largest difference of a channel
    int changed = 0;  // pixels the copy changed
    int x = 0, y = 0;
};

Comparison Compare(const SDL_Surface* slow, const SDL_Surface* fast, const SDL_Surface* ground) {
    Comparison out;
    for (int y = 0; y < kH; ++y) {
        const Uint8* a = static_cast<const Uint8*>(slow->pixels) + y * slow->pitch;
        const Uint8* b = static_cast<const Uint8*>(fast->pixels) + y * fast->pitch;
        const Uint8* g = static_cast<const Uint8*>(ground->pixels) + y * ground->pitch;
        for (int x = 0; x < kW; ++x) {
            bool changed = false;
            for (int i = x * 4; i < x * 4 + 4; ++i) {
                // The spare top byte of a layout without alpha is nobody's business.
                if (slow->format->Amask == 0 && i % 4 == 3) continue;
                const int d = std::abs(int(a[i]) - int(b[i]));
                if (d > out.worst) out = {d, out.changed, x, y};
                changed = changed || a[i] != g[i];
            }
            out.changed += changed;
        }
    }
    return out;
}

// Blended by our loops, each copy comes out byte for byte as SDL's software renderer draws it, in
// the layouts of the offscreen target and of an X window, alpha channel included: what the
// picture hides and shows, where it lands, how it is sampled when scaled, tinted and faded.
TEST(TextureBlendTest, CopiesMatchWhatSdlDraws) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const CopyCase& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + " onto " + SDL_GetPixelFormatName(format));
            Picture slow = Ground(format), fast = Ground(format);
            const Picture ground = Ground(format);
            ASSERT_TRUE(app::desktop::CanCopyDirect(fast.get()));
            SdlCopy(slow.get(), SDL_CreateTextureFromSurface, c, false);
            SdlCopy(fast.get(), app::desktop::CreateReadableTexture, c, true);
            const Comparison d = Compare(slow.get(), fast.get(), ground.get());
            EXPECT_EQ(d.worst, 0) << "at " << d.x << "," << d.y;
            EXPECT_GT(d.changed, 200) << "the copy was drawn";
        }
    }
}

// Only where SDL would sample a scaled copy the same way, and only from textures whose pixels
// are where ReadPixels says, is a copy blended by our loop.
TEST(TextureBlendTest, OnlyCopiesSampledAsSdlSamplesThemAreTaken) {
    const SDL_Rect src{0, 0, 40, 30}, screen{0, 0, kW, kH};
    EXPECT_TRUE(app::desktop::SamplesAsSdlDoes(src, {5, 5, 40, 30}, {10, 10, 5, 5}, kW, kH));
    EXPECT_TRUE(app::desktop::SamplesAsSdlDoes(src, {5, 5, 80, 60}, screen, kW, kH));
    EXPECT_TRUE(app::desktop::SamplesAsSdlDoes(src, {-5, 5, 80, 60}, {10, 10, 5, 5}, kW, kH));
    // Inside the target but cut by a clip: SDL scales the part that shows on its own.
    EXPECT_FALSE(app::desktop::SamplesAsSdlDoes(src, {5, 5, 80, 60}, {10, 10, 5, 5}, kW, kH));
    EXPECT_FALSE(app::desktop::SamplesAsSdlDoes({0, 0, 1, 30}, {5, 5, 80, 60}, screen, kW, kH));

    Picture target = Ground(SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr);
    Picture art = Art();
    SDL_Texture* readable = app::desktop::CreateReadableTexture(renderer, art.get());
    SDL_Texture* plain = SDL_CreateTextureFromSurface(renderer, art.get());
    app::desktop::TexturePixels pixels;
    ASSERT_TRUE(app::desktop::ReadPixels(readable, true, &pixels));
    EXPECT_EQ(pixels.w, kArtW);
    EXPECT_EQ(pixels.h, kArtH);
    const auto* row = reinterpret_cast<const Uint32*>(pixels.pixels + 20 * pixels.pitch);
    EXPECT_EQ(row[30], RowOf(art.get(), 20)[30]) << "the picture's own pixels";
    EXPECT_FALSE(app::desktop::ReadPixels(readable, false, &pixels)) << "not on a GPU";
    EXPECT_FALSE(app::desktop::ReadPixels(plain, true, &pixels));
    SDL_DestroyTexture(plain);
    SDL_DestroyTexture(readable);
    SDL_DestroyRenderer(renderer);

    Picture abgr(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888));
    EXPECT_TRUE(app::desktop::CanBlendDirect(abgr.get()));
    EXPECT_FALSE(app::desktop::CanCopyDirect(abgr.get())) << "red and blue the other way";
}

// A frame of copies drawn through the display list onto the target directly looks as SDL
// draws it: the copies it blends itself and those it leaves to SDL (a scaled copy cut by a
// clip, a turned one) in their order, over a translucent shade.
TEST(TextureBlendTest, AFrameOfCopiesMatchesWhatSdlDraws) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        Picture slow = Ground(format), fast = Ground(format);
        const Picture ground = Ground(format);
        for (SDL_Surface* target : {slow.get(), fast.get()}) {
            const bool direct = target == fast.get();
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
            ASSERT_NE(renderer, nullptr);
            Picture art = Art();
            SDL_Texture* texture = app::desktop::CreateReadableTexture(renderer, art.get());
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            {
                DrawContext draw(renderer);
                if (direct) draw.list().SetDirectTarget(target);
                draw.Begin(kW, kH);
                draw.Fill(Box(0, 0, kW, kH), {0.2f, 0.1f, 0.3f, 0.5f});
                draw.Texture(texture, nullptr, Box(10, 10, 10 + kArtW, 10 + kArtH), {1, 1, 1, 1},
                             true);
                draw.Texture(texture, nullptr, Box(-30, 90, 150, 230), {1, 0.8f, 0.5f, 0.6f});
                const SDL_Rect clip{100, 20, 60, 50};
                draw.SetClip(&clip);
                draw.Texture(texture, nullptr, Box(90, 10, 200, 90), {1, 1, 1, 0.9f});
                draw.SetClip(nullptr);
                const app::desktop::Quad turned{{150, 180}, {130, 140}, {200, 110}, {220, 150}};
                draw.Texture(texture, nullptr, turned, {1, 1, 1, 1});
                draw.Finish(true);
                SDL_RenderFlush(renderer);
            }
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(renderer);
        }
        const Comparison d = Compare(slow.get(), fast.get(), ground.get());
        // The shade under the copies is blended to within a level of rounding.
        EXPECT_LE(d.worst, 1) << "at " << d.x << "," << d.y;
        EXPECT_GT(d.changed, kW * kH / 2);
    }
}

}  // namespace
