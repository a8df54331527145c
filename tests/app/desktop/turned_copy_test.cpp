#include "app/desktop/turned_copy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/app/desktop/pixels.h"

namespace {

using app::desktop::TurnedCopies;
using desktop_test::Picture;

constexpr int kSide = 160;

Uint32& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// An opaque pattern to draw over.
Picture Ground() {
    Picture s(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            At(s.get(), x, y) =
                SDL_MapRGBA(s->format, Uint8(x * 7 + y), Uint8(y * 3), Uint8(x ^ y), 255);
    return s;
}

// A picture with an opaque middle and see-through pixels of every opacity around it.
Picture Sprite(int w, int h) {
    Picture s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int dx = x - w / 2, dy = y - h / 2;
            int a = dx * dx + dy * dy < w * w / 5 ? 255 : (x * 13 + y * 5) % 256;
            At(s.get(), x, y) =
                SDL_MapRGBA(s->format, Uint8(x * 9), Uint8(y * 5 + x), Uint8(200 - x), Uint8(a));
        }
    }
    return s;
}

struct Case {
    int w, h;
    double angle;
    SDL_RendererFlip flip;
    float x, y;
    SDL_Color tint;
};

// SDL turning the sprite as it draws it, and the turned copy, each over the ground; the number
// of pixels that differ by more than a level of rounding, and the largest difference.
void Compare(const Case& c, int* differing, int* worst) {
    Picture sprite = Sprite(c.w, c.h);
    Picture bySdl = Ground(), byCopy = Ground();
    SDL_FRect dst{c.x, c.y, float(c.w), float(c.h)};
    {
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl.get());
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, sprite.get());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // as the game's pictures
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, c.tint.a);
        SDL_RenderCopyExF(r, t, nullptr, &dst, c.angle, nullptr, c.flip);
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
    }
    {
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(byCopy.get());
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, sprite.get());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        {
            TurnedCopies turns(r);
            TurnedCopies::Turned turned =
                turns.Get("s", {255, 255, 255, 255}, t, {c.w, c.h}, dst, c.angle, c.flip);
            ASSERT_NE(turned.texture, nullptr);
            // The same turn again is the same copy, made once.
            EXPECT_EQ(
                turns.Get("s", {255, 255, 255, 255}, t, {c.w, c.h}, dst, c.angle, c.flip).texture,
                turned.texture);
            EXPECT_EQ(turns.turnCount(), 1);
            SDL_SetTextureColorMod(turned.texture, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(turned.texture, c.tint.a);
            SDL_RenderCopy(r, turned.texture, nullptr, &turned.dst);
            SDL_RenderFlush(r);
        }
        SDL_DestroyRenderer(r);
    }
    *differing = 0;
    *worst = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            Uint32 a = At(bySdl.get(), x, y), b = At(byCopy.get(), x, y);
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
            if (most > 1) ++*differing;
            *worst = std::max(*worst, most);
        }
    }
}

// A turned copy lands SDL's own turned pixels: at most a level of rounding apart, but for a few
// pixels on the picture's very edge, where the two walks through the picture round a sample
// point to either side of its border.
TEST(TurnedCopiesTest, CopyLandsWhatSdlDrawsTurned) {
    const SDL_Color white{255, 255, 255, 255}, tinted{200, 150, 255, 180};
    const Case cases[] = {
        {37, 52, 3.7, SDL_FLIP_NONE, 50, 40, white},         // odd width, a sway's angle
        {40, 41, -2.1, SDL_FLIP_NONE, 50.3f, 40.6f, white},  // fractions of a pixel dropped
        {41, 40, 0.5, SDL_FLIP_NONE, 50.7f, 40.2f, tinted},  // a tint and fade on the copy
        {64, 63, 12, SDL_FLIP_NONE, 40, 30, white},
        {40, 41, -170, SDL_FLIP_NONE, 50, 40, white},             // nearly upside down
        {41, 40, 95, SDL_FLIP_NONE, 50, 40, white},               // past a quarter turn
        {37, 52, 1.234567, SDL_FLIP_VERTICAL, 50.5f, 40, white},  // a mirrored character
        {64, 63, 178.5, SDL_FLIP_VERTICAL, 40, 30, tinted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                     std::to_string(c.angle) + (c.flip ? " mirrored" : ""));
        int differing = 0, worst = 0;
        Compare(c, &differing, &worst);
        EXPECT_LE(differing, (c.w + c.h) / 4);
        if (c.flip == SDL_FLIP_NONE) {
            EXPECT_LE(worst, 1);
        }
    }
}

TEST(TurnedCopiesTest, QuarterTurnsAndOtherRenderersAreLeftToSdl) {
    Picture sprite = Sprite(20, 30);
    SDL_Point origin{};
    EXPECT_EQ(app::desktop::TurnLikeSdl(sprite.get(), 90, false, &origin), nullptr);
    EXPECT_EQ(app::desktop::TurnLikeSdl(sprite.get(), -180, true, &origin), nullptr);
    Picture turned(app::desktop::TurnLikeSdl(sprite.get(), 4, false, &origin));
    ASSERT_NE(turned, nullptr);
    // A turned picture is wider and taller than upright, about the same middle.
    EXPECT_GT(turned->w, 20);
    EXPECT_GT(turned->h, 30);
    EXPECT_LT(origin.x, 0);
    EXPECT_LT(origin.y, 0);
    // A picture SDL would turn unsmoothed is left to SDL.
    {
        Picture ground = Ground();
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(ground.get());
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, sprite.get());
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        {
            TurnedCopies turns(r);
            EXPECT_EQ(
                turns.Get("s", {255, 255, 255, 255}, t, {20, 30}, {0, 0, 20, 30}, 4, SDL_FLIP_NONE)
                    .texture,
                nullptr);
        }
        SDL_DestroyRenderer(r);
    }
    // No renderer that turns pictures SDL's software way: nothing turned here.
    TurnedCopies none(nullptr);
    EXPECT_EQ(
        none.Get("s", {255, 255, 255, 255}, nullptr, {20, 30}, {0, 0, 20, 30}, 4, SDL_FLIP_NONE)
            .texture,
        nullptr);
}

}  // namespace
