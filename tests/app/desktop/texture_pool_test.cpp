#include "app/desktop/texture_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/texture_blend.h"
#include "tests/app/desktop/pixels.h"
#include "tests/app/desktop/readable_pixels.h"

namespace {

using app::desktop::TexturePool;

class TexturePoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override { SDL_DestroyRenderer(renderer); }

    // A `w` × `h` ARGB8888 picture of `fill`, with its left half see-through when `holed`.
    desktop_test::Picture Art(int w, int h, Uint32 fill, bool holed) {
        desktop_test::Picture art(
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(art->pixels) + y * art->pitch)[x] =
                    holed && x < w / 2 ? 0u : fill + Uint32(x + y * w);
        return art;
    }
    std::vector<Uint32> Pixels(SDL_Texture* texture) {
        return desktop_test::ReadableTexturePixels(texture);
    }

    desktop_test::Picture surface;
    SDL_Renderer* renderer = nullptr;
};

// A texture given back serves the next of its size only; the budget lets the oldest go first,
// time lets any go, and one that cannot be read (a render target) is not kept.
TEST_F(TexturePoolTest, KeepsBySizeWithinBudgetAndTime) {
    const std::size_t one = 20 * 10 * 4;
    TexturePool pool(renderer, 2 * one + 1);
    SDL_Texture* a = pool.Take(20, 10);
    SDL_Texture* b = pool.Take(20, 10);
    SDL_Texture* c = pool.Take(10, 20);
    ASSERT_TRUE(a && b && c);
    pool.Give(a);
    pool.EndFrame();
    pool.Give(b);
    EXPECT_EQ(pool.KeptBytes(), 2 * one);
    pool.Give(c);  // over the budget: `a`, the oldest, goes
    EXPECT_EQ(pool.KeptCount(), 2u);
    EXPECT_EQ(pool.Take(10, 20), c);
    EXPECT_EQ(pool.Take(20, 10), b);
    SDL_Texture* fresh = pool.Take(20, 10);
    EXPECT_EQ(pool.KeptCount(), 0u);

    pool.Give(fresh);
    for (int frame = 0; frame < TexturePool::kKeepFrames; ++frame) pool.EndFrame();
    EXPECT_EQ(pool.KeptCount(), 1u);
    pool.EndFrame();
    EXPECT_EQ(pool.KeptCount(), 0u);

    pool.Give(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 20, 10));
    pool.Give(pool.Take(64, 64));  // larger than the whole budget
    EXPECT_EQ(pool.KeptCount(), 0u);
    pool.Give(b);
    pool.Give(c);
}

// An upload into a kept texture holds the new picture's pixels only, its see-through half
// included, and blends as a fresh upload does.
TEST_F(TexturePoolTest, AnUploadIntoAKeptTextureShowsOnlyTheNewPicture) {
    TexturePool pool(renderer);
    desktop_test::Picture old = Art(30, 20, 0xFF204060u, false);
    desktop_test::Picture now = Art(30, 20, 0x80A0B0C0u, true);
    SDL_Texture* first = pool.Upload(old.get());
    ASSERT_NE(first, nullptr);
    SDL_SetTextureAlphaMod(first, 40);
    pool.Give(first);
    SDL_Texture* again = pool.Upload(now.get());
    EXPECT_EQ(again, first);
    SDL_Texture* fresh = app::desktop::CreateReadableTexture(renderer, now.get());
    EXPECT_EQ(Pixels(again), Pixels(fresh));
    Uint8 alpha = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureAlphaMod(again, &alpha);
    SDL_GetTextureBlendMode(again, &mode);
    EXPECT_EQ(alpha, 255);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    SDL_DestroyTexture(again);
    SDL_DestroyTexture(fresh);
}

}  // namespace
