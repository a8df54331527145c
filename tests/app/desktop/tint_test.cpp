// A tinted or faded picture is drawn from a raster with the tint already in its pixels, copied
// with SDL's plain blending, instead of SDL modulating every pixel of every copy: both must put
// the same pixels on screen.
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/sprite_cache.h"
#include "tests/app/desktop/pixels.h"

namespace {

using desktop_test::Picture;

constexpr int kSize = 64;

// Every colour and opacity a sprite's pixels take: hues across, alpha down, a clear corner.
Picture Sprite() {
    Picture s(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSize; ++x) {
            Uint32 a = x < 8 && y < 8 ? 0 : Uint32(255 - y * 3);
            row[x] = a << 24 | Uint32(x * 4) << 16 | Uint32(255 - x * 3) << 8 | Uint32(y * 4);
        }
    }
    return s;
}

// `sprite` copied over a patterned background, tinted by SDL (modulate) or not at all.
Picture Drawn(SDL_Surface* sprite, const SDL_Color* modulate) {
    Picture target(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    for (int y = 0; y < kSize; y += 8) {
        for (int x = 0; x < kSize; x += 8) {
            SDL_SetRenderDrawColor(renderer, Uint8(x * 3), Uint8(200 - y * 2), 90, 255);
            SDL_Rect cell{x, y, 8, 8};
            SDL_RenderFillRect(renderer, &cell);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sprite);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (modulate) {
        SDL_SetTextureColorMod(texture, modulate->r, modulate->g, modulate->b);
        SDL_SetTextureAlphaMod(texture, modulate->a);
    }
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return target;
}

TEST(TintTest, ATintInThePixelsDrawsAsSdlsModulatedCopy) {
    const std::vector<SDL_Color> tints = {
        {255, 255, 255, 128},  // faded
        {200, 200, 210, 255},  // a hurt character's grey
        {255, 0, 0, 255},      // a red tint
        {90, 160, 255, 77},    // tinted and faded
        {255, 255, 255, 0},    // gone
    };
    for (const SDL_Color& tint : tints) {
        SCOPED_TRACE(::testing::Message() << int(tint.r) << "," << int(tint.g) << "," << int(tint.b)
                                          << "," << int(tint.a));
        Picture sprite = Sprite();
        Picture slow = Drawn(sprite.get(), &tint);
        app::desktop::Tint(sprite.get(), Uint32(tint.a) << 24 | Uint32(tint.r) << 16 |
                                             Uint32(tint.g) << 8 | tint.b);
        Picture fast = Drawn(sprite.get(), nullptr);
        int worst = 0;
        for (int y = 0; y < kSize; ++y) {
            const auto* a = static_cast<const Uint8*>(slow->pixels) + y * slow->pitch;
            const auto* b = static_cast<const Uint8*>(fast->pixels) + y * fast->pitch;
            for (int i = 0; i < kSize * 4; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        }
        EXPECT_LE(worst, 2) << "levels of 255 apart (rounding)";
    }
}

}  // namespace
