// The authored reward table: the shipped file loads, a wrong one is refused naming the field.
#include "game/economy/reward_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/engine/settings/temp_folder.h"

namespace {

using nlohmann::json;

// Parses the file anew on each call, so a case can spoil its table without touching another's.
json Shipped() {
    std::ifstream file(std::string(QUILLORY_CONTENT_DIR) + "/rewards.json");
    return json::parse(file);
}

TEST(RewardContentTest, TheShippedTableHasSevenDaysThreeStepsSevenSkinsAndFourteenBrushes) {
    game::RewardContent c;
    std::string error;
    ASSERT_TRUE(
        game::LoadRewardContent(std::string(QUILLORY_CONTENT_DIR) + "/rewards.json", c, &error))
        << error;
    EXPECT_EQ(c.daily.size(), 7u);
    EXPECT_EQ(c.streak.size(), 3u);
    EXPECT_EQ(c.shopFreeGold, 100);
    // The size is asserted, not just expected, because index 13 is read next and is the last of
    // the 14.
    ASSERT_EQ(c.brushes.size(), 14u);
    EXPECT_EQ(c.brushes[13].unlockLevel, 65);
    EXPECT_EQ(c.skins[6].cost, 500);
}

struct BadCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*spoil)(json&);
    const char* says;
};

class BadRewardsTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRewardsTest, IsRefusedNamingTheEntryAndField) {
    json table = Shipped();
    // One change is made to a table that otherwise loads, so the error can only come from that
    // change.
    GetParam().spoil(table);
    quillory_test::TempFolder folder;
    const std::string path = folder.File("rewards.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader reads it.
    std::ofstream(path) << table.dump();
    game::RewardContent c;
    // A marker unlike the shipped 100, so a loader that filled in part of the content before
    // failing would be noticed.
    c.shopFreeGold = 7;
    std::string error;
    EXPECT_FALSE(game::LoadRewardContent(path, c, &error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(c.shopFreeGold, 7);  // nothing taken from a refused file
}

// The messages count days and streak steps from 1 but skins and brushes from 0: spoiling daily[2]
// is reported as "daily 3", spoiling skins[3] as "skins 3".
INSTANTIATE_TEST_SUITE_P(
    Faults, BadRewardsTest,
    ::testing::Values(
        BadCase{"six_days", [](json& t) { t["daily"].erase(6); }, "\"daily\" needs 7 entries"},
        BadCase{"negative_gold", [](json& t) { t["daily"][2]["gold"] = -5; },
                "daily 3: \"gold\" must be an integer"},
        BadCase{"streak_text", [](json& t) { t["streak"][1] = "two"; }, "streak 2 must be"},
        BadCase{"skin_out_of_order", [](json& t) { t["skins"][3]["id"] = 4; }, "skins 3: \"id\""},
        BadCase{"free_paid_skin", [](json& t) { t["skins"][2]["cost"] = 0; }, "skins 2: \"cost\""},
        BadCase{"brush_without_sticker", [](json& t) { t["brushes"][5].erase("sticker"); },
                "brushes 5: \"sticker\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
