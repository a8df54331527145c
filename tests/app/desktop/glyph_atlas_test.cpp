// A line put together from glyphs must be the very pixels SDL_ttf renders for it, outlined or not,
// in either face and at sizes from a small label to a big counter.
#include "app/desktop/glyph_atlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/text_cache.h"

namespace {

using app::desktop::GlyphAtlas;

struct Fonts : ::testing::Test {
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

// The first pixel where the two differ ("" when none does).
std::string FirstDifference(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return "size " + std::to_string(a->w) + "x" + std::to_string(a->h) + " vs " +
               std::to_string(b->w) + "x" + std::to_string(b->h);
    for (int y = 0; y < a->h; ++y) {
        const auto* ra =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x)
            if (ra[x] != rb[x]) return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
    return "";
}

TEST_F(Fonts, ComposedLinesMatchWholeRenderings) {
    // Counters, scores and labels, with negative bearings (j), kerned pairs (AV, To) and a lone
    // character.
    const std::vector<std::string> texts = {"0",     "7",        "1234",  "98765", "+25",
                                            "x3",    "1,250",    "10:05", "3/10",  "50%",
                                            "1 000", "Level 12", "jump",  "AV To", "Tap!"};
    const SDL_Color color{200, 120, 30, 255};
    for (const char* path : {app::desktop::kFontRegular, app::desktop::kFontBold}) {
        for (int size : {9, 23, 61, 140}) {
            for (int outline : {0, 1, 4}) {
                TTF_Font* font = TTF_OpenFont(path, size);
                ASSERT_TRUE(font) << path;
                TTF_SetFontOutline(font, outline);
                GlyphAtlas atlas;
                for (const std::string& text : texts) {
                    SCOPED_TRACE(std::string(path) + " " + std::to_string(size) + " outline " +
                                 std::to_string(outline) + " '" + text + "'");
                    SDL_Surface* whole =
                        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, 0);
                    SDL_Surface* composed = atlas.Compose(font, text, color);
                    ASSERT_TRUE(whole);
                    // Only a kerned pair is left to the whole rendering.
                    bool kerned = false;
                    for (std::size_t i = 1; i < text.size(); ++i)
                        kerned = kerned || TTF_GetFontKerningSizeGlyphs32(font, Uint32(text[i - 1]),
                                                                          Uint32(text[i])) != 0;
                    EXPECT_EQ(composed == nullptr, kerned);
                    if (composed) {
                        EXPECT_EQ(FirstDifference(whole, composed), "");
                    }
                    SDL_FreeSurface(whole);
                    if (composed) SDL_FreeSurface(composed);
                }
                atlas.Forget(font);
                TTF_CloseFont(font);
            }
        }
    }
}

TEST_F(Fonts, LinesItCannotMatchAreLeftToWholeRendering) {
    TTF_Font* font = TTF_OpenFont(app::desktop::kFontRegular, 20);
    ASSERT_TRUE(font);
    GlyphAtlas atlas;
    for (const std::string text : {"", "caf\xc3\xa9", "two\nlines", "tab\there"})
        EXPECT_EQ(atlas.Compose(font, text, {0, 0, 0, 255}), nullptr) << text;
    TTF_CloseFont(font);
}

}  // namespace
