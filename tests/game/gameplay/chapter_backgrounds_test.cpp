// Each chapter's background as content/chapters.json names it: what the loader takes and how it
// refuses a chapter without a usable one.
#include "game/gameplay/chapter_backgrounds.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/chapter_list.h"
#include "game/core/data_manager.h"
#include "game/levels/art_catalog.h"

namespace {

// Takes the place of the art manifest's lookup: a name counts as a world sprite when it starts
// with "bg_". rfind with position 0 can match just at the front, which makes it a prefix test.
bool OnlyKnown(const std::string& sprite) {
    return sprite.rfind("bg_", 0) == 0;
}

// The background is pasted in as raw JSON with its own leading comma, so a case can omit the field
// or give it the wrong type. Index i becomes id i + 1.
std::string Chapter(int i, const std::string& background) {
    return R"({"id": )" + std::to_string(i + 1) +
           R"(, "name": "C", "numLevel": 6, "numPieces": 6)" + background + "}";
}

// Puts a sound chapter 0 in front, so the fault under test sits at index 1, the number the
// messages name. The argument is raw JSON too: it may be a bare 7 or several chapters joined by
// commas.
std::string List(const std::string& last) {
    return R"({"chapters": [)" + Chapter(0, R"(, "background": "bg_a")") + ", " + last + "]}";
}

TEST(ChapterBackgroundsTest, AChapterWithoutAUsableBackgroundIsRefusedNamingItAndTheFault) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"{", "chapters.json: not valid JSON"},
        {R"({"chapter": []})", "chapters.json: needs a \"chapters\" array"},
        {List("7"), "chapters.json: chapter 1: must be an object"},
        {List(Chapter(1, "")), "chapters.json: chapter 1: \"background\" is missing"},
        {List(Chapter(1, R"(, "background": 3)")),
         "chapters.json: chapter 1: \"background\" must name a sprite"},
        {List(Chapter(1, R"(, "background": "")")),
         "chapters.json: chapter 1: \"background\" must name a sprite"},
        {List(Chapter(1, R"(, "background": "tree_round")")),
         "chapters.json: chapter 1: \"background\" names 'tree_round', which is not a world "
         "sprite of the art manifest"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(game::ParseChapterBackgrounds(c.text, "chapters.json", &error, OnlyKnown))
            << c.text;
        // Looks for the expected text inside the message, so wording around it does not fail the
        // case.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ChapterBackgroundsTest, ReadsOneBackgroundPerChapterInIndexOrder) {
    std::string error;
    auto backgrounds =
        game::ParseChapterBackgrounds(List(Chapter(1, R"(, "background": "bg_a")") + ", " +
                                           Chapter(2, R"(, "background": "bg_c")")),
                                      "chapters.json", &error, OnlyKnown);
    ASSERT_TRUE(backgrounds) << error;
    // Two chapters may share a picture as far as the parser goes: "bg_a" stays in both places,
    // which keeps position i matched to chapter i.
    EXPECT_EQ(*backgrounds, (std::vector<std::string>{"bg_a", "bg_a", "bg_c"}));
}

// The shipped list gives every chapter a world picture of its own.
TEST(ChapterBackgroundsTest, TheShippedChaptersEachHaveTheirOwnWorldPicture) {
    std::string error;
    ASSERT_TRUE(game::LoadChapterBackgrounds(&error)) << error;
    const std::vector<std::string>& backgrounds = game::CurrentChapterBackgrounds();
    auto chapters = game::LoadChapterList(game::DataManager::ChapterListPath(), &error);
    ASSERT_TRUE(chapters) << error;
    // Backgrounds are matched to chapters by position, so the two lists must have the same length.
    ASSERT_EQ(backgrounds.size(), chapters->size());
    const game::ArtManifest* art = game::CurrentArt(&error);
    ASSERT_NE(art, nullptr) << error;
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        EXPECT_NE(art->WorldSprite(backgrounds[i]), nullptr) << backgrounds[i];
        // Compares with the earlier entries alone, which covers each pair once: entry 2 is checked
        // against 0 and 1.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(backgrounds[i], backgrounds[j]);
    }
}

}  // namespace
