// The shipped art as the front end reads it: the manifest, every SVG rasterised, rigs and skins.
#include <gtest/gtest.h>

#include "app/desktop/art_manifest.h"
#include "app/desktop/sprite_cache.h"
#include "engine/core/log.h"

namespace {

using namespace app::desktop;

const std::string kArtDir = std::string(QUILLORY_CONTENT_DIR) + "/art";

// A failed load is recorded with EXPECT, which doesn't stop the test, and an empty manifest comes
// back. Each caller therefore needs its own ASSERT before relying on the contents.
ArtManifest Shipped() {
    std::string error;
    auto m = LoadArtManifest(kArtDir + "/manifest.json", &error);
    EXPECT_TRUE(m) << error;
    return m ? *m : ArtManifest{};
}

TEST(ArtTest, EverySpriteRasterisesAtItsDrawnSizeOnce) {
    ArtManifest manifest = Shipped();
    // Without this floor an empty manifest would pass, since the loops below would have nothing to
    // check.
    ASSERT_GT(manifest.sprites().size(), 80u);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        // The inner scope ends the cache's life before the renderer it was given is destroyed.
        SpriteCache cache(renderer, manifest, kArtDir);
        for (const auto& [name, info] : manifest.sprites()) {
            SCOPED_TRACE(name);
            // As drawn in the default 540 × 960 window: half the reference size.
            float scale = info.ui ? 0.5f : 0.5f * kReferencePixelsPerUnit / 100;
            SpriteTexture t = cache.Get(name, scale);
            ASSERT_TRUE(t.texture);
            // The cache may rasterise up to a tenth larger than asked, with a pixel or two of
            // slack for rounding: a view box 200 wide at scale 0.5 may come out 99 to 112 pixels
            // wide.
            EXPECT_GE(t.width, int(info.viewBox.x * scale) - 1);
            EXPECT_LE(t.width, int(info.viewBox.x * scale * 1.1f) + 2);
        }
        int made = cache.rasterCount();
        // The same sizes again, and sizes within the same step, reuse what was made.
        for (const auto& [name, info] : manifest.sprites()) {
            float scale = info.ui ? 0.5f : 0.5f * kReferencePixelsPerUnit / 100;
            cache.Get(name, scale);
            // One percent smaller must still be served by the raster made for the full size, so
            // the count taken above may not grow.
            cache.Get(name, scale * 0.99f);
        }
        EXPECT_EQ(cache.rasterCount(), made);
        EXPECT_FALSE(cache.Get("no_such_sprite", 1).texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(ArtTest, RigsAndSkinsAreFoundByTheGamesNames) {
    ArtManifest manifest = Shipped();
    for (const char* name : {"girl", "Girl", "bookboy", "BookBoy", "footballboy", "teacher"}) {
        const Rig* rig = manifest.FindRig(name);
        ASSERT_TRUE(rig) << name;
        EXPECT_EQ(rig->parts.size(), 6u);
        EXPECT_EQ(rig->parts.back().slot, "head");
    }
    EXPECT_EQ(manifest.FindRig("bookboy_skeleton")->name, "bookboy");
    EXPECT_FALSE(manifest.FindRig("dragon"));
    // Dereferencing is sound here because the loop above has already asserted that "girl" is
    // found.
    const Rig& girl = *manifest.FindRig("girl");
    ASSERT_TRUE(manifest.FindSkin(girl, "skin02"));
    EXPECT_EQ(manifest.FindSkin(girl, "skin02")->head, "girl_skin2_head");
    EXPECT_EQ(manifest.FindSkin(girl, "skin 01")->backHead, "girl_skin1_back_head");
    // An unknown skin name gives null, not some fallback skin.
    EXPECT_FALSE(manifest.FindSkin(girl, "default"));
}

TEST(ArtTest, ABadManifestNamesTheEntry) {
    // Each case pairs a broken text with the start of its error. The last one has no sprites at
    // all, so the rig's part names a missing one.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "m.json: not valid JSON"},
        {R"({"sprites": {"a": {"file": "a.svg", "space": "sky", "size": [1, 1]}}})",
         "m.json: sprite a: space must be"},
        {R"({"sprites": {"a": {"file": "a.svg", "space": "ui", "size": [0, 1]}}})",
         "m.json: sprite a: size must be two positive numbers"},
        {R"({"sprites": {}, "rigs": {"g": {"parts": [{"sprite": "x", "offset": [0, 0]}]}}})",
         "m.json: rig g: no sprite x"},
    };
    for (auto [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ParseArtManifest(text, "m.json", &error));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test and the rest of the message is free to vary.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
}

}  // namespace
