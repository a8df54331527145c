// The menu's authored content: what the loader takes and how it refuses a bad file.
#include "game/home/menu_content.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes the place of the art manifest for the parser. The search starts and ends at position 0, so
// this is a prefix test: "chapter_map9" and even "chapter_mapX" pass, while "tree" and "kite" are
// refused. The plane's sprite must match exactly.
bool OnlyKnown(const std::string& sprite) {
    return sprite.rfind("chapter_map", 0) == 0 || sprite == "airplane";
}

// Builds a JSON array of four valid chapters, chapter_map0 to chapter_map3, which is just enough
// to meet the minimum. The extra text goes in unchanged before the closing bracket, so it must
// bring its own leading comma. A chapter added this way has index 4, which is why the errors below
// speak of "chapter 4".
std::string Chapters(const std::string& extra = "") {
    std::string list;
    for (int i = 0; i < 4; ++i)
        list += (i ? ", " : "") + std::string(R"({"picture": "chapter_map)") + std::to_string(i) +
                R"(", "color": "#A0B0C0"})";
    return "[" + list + extra + "]";
}

TEST(MenuContentTest, BadFilesAreRefusedNamingTheFileThePlaceAndTheFault) {
    // Each text is meant to fail at the place its message names, with the parts around it valid.
    // Places count from 0: in [5, "x"] the 5 is accepted and the fault is reported at
    // levelhard[1].
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"{", "menu.json: not valid JSON"},
        {"[]", "menu.json: must be a JSON object"},
        {R"({"chapters": )" + Chapters() + "}", "menu.json: needs a \"levelhard\" array"},
        {R"({"levelhard": [5, "x"], "chapters": )" + Chapters() + "}",
         "menu.json: levelhard[1] must be a level number of at least 1"},
        {R"({"levelhard": [0], "chapters": )" + Chapters() + "}", "menu.json: levelhard[0]"},
        {R"({"levelhard": [], "chapters": [{"picture": "chapter_map0", "color": "#FFFFFF"}]})",
         "menu.json: needs at least 4 chapters, has 1"},
        {R"({"levelhard": [], "chapters": )" +
             Chapters(R"(, {"picture": "chapter_mapX", "color": "blue"})") + "}",
         "menu.json: chapter 4: \"color\" must be \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"levelhard": [], "chapters": )" + Chapters(R"(, {"color": "#FFFFFF"})") + "}",
         "menu.json: chapter 4: \"picture\" must name a sprite"},
        {R"({"levelhard": [], "chapters": )" +
             Chapters(R"(, {"picture": "tree", "color": "#FFFFFF"})") + "}",
         "menu.json: chapter 4: \"picture\" names \"tree\", which the art manifest does not have"},
        {R"({"levelhard": [], "chapters": )" + Chapters() + R"(, "airplane": [1, 2]})",
         "menu.json: airplane: must be an object"},
        {R"({"levelhard": [], "chapters": )" + Chapters() +
             R"(, "airplane": {"sprite": "kite", "from": [1, 2], "to": [3, 4]}})",
         "menu.json: airplane: \"sprite\" names \"kite\", which the art manifest does not have"},
        {R"({"levelhard": [], "chapters": )" + Chapters() +
             R"(, "airplane": {"sprite": "airplane", "from": [1], "to": [3, 4]}})",
         "menu.json: airplane: \"from\" must be [x, y] in world units"},
        {R"({"levelhard": [], "chapters": )" + Chapters() +
             R"(, "airplane": {"sprite": "airplane", "from": [1, 2]}})",
         "menu.json: airplane: \"to\" must be [x, y] in world units"},
        {R"({"levelhard": [], "chapters": )" + Chapters() +
             R"(, "airplane": {"sprite": "airplane", "from": [1, 2], "to": [3, 4], "seconds": 0}})",
         "menu.json: airplane: \"seconds\" must be a duration above 0"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(game::ParseMenuContent(c.text, "menu.json", &error, OnlyKnown)) << c.text;
        // Looks for a part of the message, so a case may give just the place, as levelhard[0]
        // does.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(MenuContentTest, ReadsTheHardLevelsAndEachChaptersPictureAndColour) {
    std::string error;
    auto content = game::ParseMenuContent(
        R"({"levelhard": [5, 9], "chapters": )" +
            Chapters(R"(, {"picture": "chapter_map9", "color": "#FF000080"})") + "}",
        "menu.json", &error, OnlyKnown);
    ASSERT_TRUE(content) << error;
    EXPECT_EQ(content->levelhard, (std::vector<int>{5, 9}));
    // Stops the test here if the size is wrong, because the next lines index chapter 4.
    ASSERT_EQ(content->chapters.size(), 5u);
    EXPECT_EQ(content->chapters[4].picture, "chapter_map9");
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.5. FF gives exactly
    // 1.
    EXPECT_EQ(content->chapters[4].color, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_FALSE(content->airplane) << "a menu without a plane";

    content = game::ParseMenuContent(
        R"({"levelhard": [], "chapters": )" + Chapters() +
            R"(, "airplane": {"sprite": "airplane", "from": [3.5, 3], "to": [-3.5, 3.25]}})",
        "menu.json", &error, OnlyKnown);
    // Both the content and its optional plane must exist before they are dereferenced below.
    ASSERT_TRUE(content && content->airplane) << error;
    EXPECT_EQ(content->airplane->from, (engine::Vec2{3.5f, 3}));
    EXPECT_EQ(content->airplane->to, (engine::Vec2{-3.5f, 3.25f}));
    // The JSON above leaves "seconds" out, so this is the default. A written 0 is refused, as the
    // bad-file cases show.
    EXPECT_EQ(content->airplane->seconds, 0.5f) << "the crossing's time when none is given";
}

TEST(MenuContentTest, TheShippedMenuLoads) {
    std::string error;
    // Loads without a sprite check or text from the test, then reads the result through the shared
    // current content.
    EXPECT_TRUE(game::LoadMenuContent(&error)) << error;
    EXPECT_GE(game::CurrentMenuContent().chapters.size(), std::size_t(game::kMinMapChapters));
}

}  // namespace
