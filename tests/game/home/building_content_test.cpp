// The buildings' content file: the authored one loads; a bad one is refused with what is wrong.
#include "game/home/building_content.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the JSON of one item that parses as it stands, with only its id and prices left open. It
// has two variants, "a" and "b", so the price list needs two costs too; that is why a test can
// pass "[50]" to get a refusal.
std::string Item(int id, const std::string& prices = "[50, 100]") {
    return "{\"itemId\": " + std::to_string(id) + ", \"goldPrices\": " + prices +
           ", \"placeholder\": \"p\", \"variants\": [\"a\", \"b\"], \"at\": [0, 0], \"size\": "
           "[300, 300], \"positionItem\": [[-200, 40], [200, 40]], \"positionItemX\": [0], "
           "\"sizeItem\": [[250, 250], [250, 250]]}";
}

// Puts items 1 to 4 behind the one given, so the chapter has its five items and each id equals its
// position. A first item with any id but 0 breaks that order. The lock of 1 matches the single
// chapter, while 2 asks for a chapter that isn't there.
std::string Doc(const std::string& firstItem, int lock = 1) {
    std::string items = firstItem;
    for (int i = 1; i < 5; ++i) items += ", " + Item(i);
    return "{\"levelLock\": " + std::to_string(lock) + ", \"chapters\": [{\"items\": [" + items +
           "]}], \"hints\": {\"tutPlay\": \"Play!\"}}";
}

TEST(BuildingContentTest, AGoodFileGivesItsItemsAndHints) {
    std::string error;
    auto content = game::ParseBuildingContent(Doc(Item(0)), "b.json", &error);
    ASSERT_TRUE(content) << error;
    ASSERT_EQ(content->chapters.size(), 1u);
    EXPECT_EQ(content->chapters[0][4].goldPrices, (std::vector<int>{50, 100}));
    EXPECT_EQ(content->chapters[0][0].positionItem[1].x, 200);
    EXPECT_EQ(content->hints.at("tutPlay"), "Play!");
}

TEST(BuildingContentTest, RefusesWhatCannotBeBuiltWithAClearMessage) {
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"{", "not valid JSON"},
        {Doc(Item(0), 2), "needs 2 chapters"},
        {Doc(Item(3)), "item 0: \"itemId\" must be 0"},
        {Doc(Item(0, "[50]")), "\"goldPrices\" must hold the cost of each"},
        {Doc(Item(0, "[50, -1]")), "whole costs of 1 to 1000000"},
        {Doc(Item(0, "[50, 1.5]")), "whole costs"},
        {"{\"levelLock\": 1, \"chapters\": [{\"items\": [" + Item(0) + "]}]}", "an array of 5"},
    };
    for (const auto& c : cases) {
        std::string error;
        // A null result alone would not show that the intended rule refused the text, so the
        // message is matched as well.
        EXPECT_FALSE(game::ParseBuildingContent(c.text, "b.json", &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Searching backwards from position 0 can only match at the very start, so this holds when
        // the message opens with the file name.
        EXPECT_EQ(error.rfind("b.json", 0), 0u) << error;
    }
}

TEST(BuildingContentTest, SpritesTheArtDoesNotHaveAreRefused) {
    std::string error;
    // Only the second variant's sprite is unknown, so the placeholder "p" and variant "a" pass
    // before "b" is refused.
    auto known = [](const std::string& s) { return s != "b"; };
    // The unary plus turns the captureless lambda into a plain function pointer.
    EXPECT_FALSE(game::ParseBuildingContent(Doc(Item(0)), "b.json", &error, +known));
    EXPECT_NE(error.find("\"b\", which the art manifest does not have"), std::string::npos)
        << error;
}

}  // namespace
