#include "app/desktop/slice_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/desktop/texture_blend.h"
#include "tests/app/desktop/pixels.h"
#include "tests/app/desktop/readable_pixels.h"

namespace {

using app::desktop::SliceCache;
using app::desktop::SlicePiece;
using app::desktop::SliceTexture;

constexpr Uint32 kEdge = 0xFFC03020, kMiddle = 0xFFFFF7E8;

// A 30 × 30 raster: a 10-pixel border around a plain middle, with one row of the middle in
// another colour when `striped`.
SDL_Texture* Raster(SDL_Renderer* renderer, bool striped) {
    std::vector<Uint32> pixels(30 * 30, kEdge);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) pixels[std::size_t(y * 30 + x)] = kMiddle;
    if (striped)
        for (int x = 10; x < 20; ++x) pixels[std::size_t(17 * 30 + x)] = 0xFF808080;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 30, 30);
    SDL_UpdateTexture(t, nullptr, pixels.data(), 30 * 4);
    return t;
}

// Nine pieces of ten pixels put together into 100 × 80: the middle stretched to 80 × 60.
std::vector<SlicePiece> Pieces() {
    const int sx[] = {0, 10, 20}, dx[] = {0, 10, 90}, dw[] = {10, 80, 10};
    const int dy[] = {0, 10, 70}, dh[] = {10, 60, 10};
    std::vector<SlicePiece> pieces;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            pieces.push_back({{sx[col], sx[row], 10, 10}, {dx[col], dy[row], dw[col], dh[row]}});
    return pieces;
}

Uint32 Argb(SDL_Color c) {
    return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
}

class SliceCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override { SDL_DestroyRenderer(renderer); }
    desktop_test::Picture surface;
    SDL_Renderer* renderer = nullptr;
};

// A plain middle is found (so it is filled, not stretched), in the raster while the panel
// changes size and in the put-together picture once it holds one size; a striped one is not.
TEST_F(SliceCacheTest, APlainMiddleIsFoundInTheRasterAndInTheSteadyPicture) {
    struct Case {
        const char* what;
        bool striped;
    };
    for (const Case& c : {Case{"plain", false}, Case{"striped", true}}) {
        SDL_Texture* raster = Raster(renderer, c.striped);
        {
            SliceCache cache(renderer);
            const SDL_Rect middle{10, 10, 10, 10};
            std::optional<SDL_Color> part = cache.PlainPart("panel", raster, middle);
            EXPECT_EQ(part.has_value(), !c.striped) << c.what;
            if (part) {
                EXPECT_EQ(Argb(*part), kMiddle) << c.what;
            }
            const SDL_Rect edge{0, 5, 20, 10};  // half border, half middle
            EXPECT_FALSE(cache.PlainPart("panel", raster, edge)) << c.what;
            SDL_Texture* kept = nullptr;
            for (int frame = 0; frame < SliceCache::kSteadyFrames + 2; ++frame) {
                SliceTexture t = cache.Get("panel", raster, {100, 80}, Pieces());
                if (frame + 1 < SliceCache::kSteadyFrames) {
                    EXPECT_EQ(t.texture, nullptr) << c.what << " frame " << frame;
                } else {
                    ASSERT_NE(t.texture, nullptr) << c.what << " frame " << frame;
                    if (!kept) kept = t.texture;
                    EXPECT_EQ(t.texture, kept) << c.what << " frame " << frame;
                    EXPECT_EQ(t.flatMiddle, !c.striped) << c.what;
                    if (t.flatMiddle) {
                        EXPECT_EQ(Argb(t.middle), kMiddle) << c.what;
                    }
                    EXPECT_TRUE(SDL_RectEquals(&t.inner, &Pieces()[4].dst)) << c.what;
                }
                cache.EndFrame();
            }
        }
        SDL_DestroyTexture(raster);
    }
}

// Told the middle's colour, the picture skips stretching and reading back the middle, yet its
// border is the same pixels and its middle the same fill.
TEST_F(SliceCacheTest, AKnownPlainMiddleGivesTheSameBorderAndFill) {
    SDL_Texture* raster = Raster(renderer, false);
    auto border = [&](std::optional<SDL_Color> middle) {
        SliceCache cache(renderer);
        SliceTexture t;
        for (int frame = 0; frame < SliceCache::kSteadyFrames; ++frame) {
            t = cache.Get("panel", raster, {100, 80}, Pieces(), middle);
            cache.EndFrame();
        }
        EXPECT_NE(t.texture, nullptr);
        EXPECT_TRUE(t.flatMiddle);
        EXPECT_EQ(Argb(t.middle), kMiddle);
        EXPECT_TRUE(SDL_RectEquals(&t.inner, &Pieces()[4].dst));
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect all{0, 0, 100, 80};
        SDL_RenderCopy(renderer, t.texture, nullptr, &all);
        std::vector<Uint32> pixels(100 * 80);
        SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 100 * 4);
        for (int y = 10; y < 70; ++y)
            for (int x = 10; x < 90; ++x) pixels[std::size_t(y * 100 + x)] = 0;  // filled instead
        return pixels;
    };
    SliceCache probe(renderer);
    std::optional<SDL_Color> middle = probe.PlainPart("panel", raster, {10, 10, 10, 10});
    ASSERT_TRUE(middle);
    EXPECT_EQ(border(middle), border(std::nullopt));
    SDL_DestroyTexture(raster);
}

// A raster whose pixels can be read is put together straight in a readable texture, without a
// render target: the same pixels as the renderer stretches, and the same plain middle found.
TEST_F(SliceCacheTest, APictureComposedInPlaceIsTheOneTheRendererComposes) {
    desktop_test::Picture art(
        SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool middle = x >= 10 && x < 20 && y >= 10 && y < 20;
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(art->pixels) + y * art->pitch)[x] =
                middle
                    ? kMiddle
                    : Uint32(x * 8 + y * 3) << 24 | Uint32(x * 9) << 16 | Uint32(y * 7) << 8 | 40;
        }
    SDL_Texture* fixed = SDL_CreateTextureFromSurface(renderer, art.get());
    SDL_Texture* readable = app::desktop::CreateReadableTexture(renderer, art.get());
    SDL_SetTextureScaleMode(fixed, SDL_ScaleModeLinear);
    SDL_SetTextureScaleMode(readable, SDL_ScaleModeLinear);
    app::desktop::TexturePixels unused;
    ASSERT_FALSE(app::desktop::ReadPixels(fixed, true, &unused));
    auto composed = [&](SDL_Texture* raster, bool* inPlace) {
        SliceCache cache(renderer);
        SliceTexture t;
        for (int frame = 0; frame < SliceCache::kSteadyFrames; ++frame) {
            t = cache.Get("panel", raster, {100, 80}, Pieces());
            cache.EndFrame();
        }
        EXPECT_NE(t.texture, nullptr);
        EXPECT_TRUE(t.flatMiddle);
        EXPECT_EQ(Argb(t.middle), kMiddle);
        app::desktop::TexturePixels in;
        *inPlace = app::desktop::ReadPixels(t.texture, true, &in);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
        const SDL_Rect all{0, 0, 100, 80};
        SDL_RenderCopy(renderer, t.texture, nullptr, &all);
        std::vector<Uint32> pixels(100 * 80);
        SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 100 * 4);
        return pixels;
    };
    bool inPlace = false, throughTarget = true;
    const std::vector<Uint32> fast = composed(readable, &inPlace);
    const std::vector<Uint32> slow = composed(fixed, &throughTarget);
    EXPECT_TRUE(inPlace);
    EXPECT_FALSE(throughTarget);
    EXPECT_EQ(fast, slow);
    SDL_DestroyTexture(fixed);
    SDL_DestroyTexture(readable);
}

// Limited to one a frame (a window), panels that hold their size in the same frame are put
// together in turn; each frame before its own is drawn piece by piece and says so.
TEST_F(SliceCacheTest, PanelsSteadyTogetherArePutTogetherOneAFrameWhenLimited) {
    SDL_Texture* raster = Raster(renderer, false);
    {
        SliceCache cache(renderer);
        cache.SetComposesPerFrame(1);
        const char* panels[] = {"panel", "ribbon", "button"};
        std::vector<int> madeIn(3, -1);
        for (int frame = 0; frame < SliceCache::kSteadyFrames + 4; ++frame) {
            for (int i = 0; i < 3; ++i)
                if (cache.Get(panels[i], raster, {100, 80}, Pieces()).texture && madeIn[i] < 0)
                    madeIn[i] = frame;
            cache.EndFrame();
            const bool waiting = std::count(madeIn.begin(), madeIn.end(), -1) > 0;
            EXPECT_EQ(cache.Settling(), waiting) << "frame " << frame;
        }
        const int first = SliceCache::kSteadyFrames - 1;
        EXPECT_EQ(madeIn, (std::vector<int>{first, first + 1, first + 2}));
    }
    SDL_DestroyTexture(raster);
}

// A panel let go leaves its texture for the next of its size: put together there, another
// panel (see-through where the first was not, its middle filled rather than drawn) shows
// exactly its own pixels, as when put together in a fresh texture.
TEST_F(SliceCacheTest, APanelInALetGoTextureShowsOnlyItsOwnPixels) {
    auto art = [&](bool holed) {
        desktop_test::Picture s(
            SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool middle = x >= 10 && x < 20 && y >= 10 && y < 20;
                const bool hole = holed && (x < 5 || y < 5);
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                    hole     ? 0u
                    : middle ? (holed ? kMiddle : 0xFF000000u | Uint32(x * 20 + y))
                             : 0xFF000000u | Uint32(x * 7) << 16 | Uint32(y * 5) << 8 | 90;
            }
        return app::desktop::CreateReadableTexture(renderer, s.get());
    };
    SDL_Texture* first = art(false);
    SDL_Texture* second = art(true);
    auto steady = [](SliceCache& cache, const char* name, SDL_Texture* raster,
                     std::optional<SDL_Color> middle) {
        SliceTexture t;
        for (int frame = 0; frame < SliceCache::kSteadyFrames; ++frame) {
            t = cache.Get(name, raster, {100, 80}, Pieces(), middle);
            cache.EndFrame();
        }
        return t;
    };
    const auto pixels = desktop_test::ReadableTexturePixels;
    const SDL_Color known{0xFF, 0xF7, 0xE8, 0xFF};  // kMiddle
    std::vector<Uint32> fresh;
    {
        SliceCache cache(renderer);
        SliceTexture t = steady(cache, "ribbon", second, known);
        ASSERT_NE(t.texture, nullptr);
        fresh = pixels(t.texture);
    }
    SliceCache cache(renderer);
    SliceTexture old = steady(cache, "panel", first, std::nullopt);
    ASSERT_NE(old.texture, nullptr);
    for (int frame = 0; frame <= SliceCache::kKeepFrames; ++frame) cache.EndFrame();
    SliceTexture now = steady(cache, "ribbon", second, known);
    ASSERT_EQ(now.texture, old.texture);
    EXPECT_TRUE(now.flatMiddle);
    EXPECT_EQ(pixels(now.texture), fresh);
    SDL_DestroyTexture(first);
    SDL_DestroyTexture(second);
}

}  // namespace
