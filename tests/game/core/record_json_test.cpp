#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/chapter_data.h"
#include "game/core/player_data.h"

namespace {
using game::ChapterData;
using game::PlayerData;
using game::SelectItemBuildingData;

std::vector<std::string> MemberNames(const std::string& text) {
    std::vector<std::string> names;
    auto record = nlohmann::ordered_json::parse(text);
    for (auto& [key, value] : record.items()) names.push_back(key);
    return names;
}

PlayerData FullPlayer() {
    PlayerData p;
    p.level = 42;
    p.girlId = {1, 3, 5};
    p.bookBoyId = {2};
    p.footballId = {4, 6};
    p.brushesId = {1, 2, 7};
    p.girlCur = 3;
    p.bookBoyCur = 2;
    p.footballCur = 6;
    p.brushUsed = 7;
    p.gold = 1234.5f;
    p.unlockSticker = 1;
    p.dailyRwdsCur = 6;
    p.rewardStreal = 2;
    p.star = 9;
    p.starMissed = 1;
    p.numOfVideoSkin = 3;
    p.bigPieces = 4;
    p.bigGiftPieces = 1;
    return p;
}

ChapterData FullChapter() {
    ChapterData c;
    c.id = 3;
    c.level = 5;
    c.piecesUnlock = 4;
    c.numLevel = 8;
    c.numPieces = 6;
    c.name = "Parade Park";
    c.miniGame = 1;
    c.star = 3;
    c.chapterBuilding = {SelectItemBuildingData(0, 1), SelectItemBuildingData(2, 0)};
    c.chapterBuilding[0].orderIds.push_back(0);
    return c;
}

TEST(RecordJsonTest, PlayerRecordMembersAreTheFieldsInDeclarationOrder) {
    EXPECT_EQ(
        MemberNames(game::ToJson(FullPlayer())),
        (std::vector<std::string>{"level", "girlId", "bookBoyId", "footballId", "brushesId",
                                  "girlCur", "bookBoyCur", "footballCur", "brushUsed", "gold",
                                  "unlockSticker", "dailyRwdsCur", "rewardStreal", "star",
                                  "starMissed", "numOfVideoSkin", "bigPieces", "bigGiftPieces"}));
}

TEST(RecordJsonTest, ChapterRecordMembersAreTheFieldsInDeclarationOrder) {
    std::string text = game::ToJson(FullChapter());
    EXPECT_EQ(MemberNames(text),
              (std::vector<std::string>{"id", "level", "piecesUnlock", "numLevel", "numPieces",
                                        "name", "miniGame", "star", "chapterBuilding"}));
    auto building = nlohmann::ordered_json::parse(text)["chapterBuilding"][0];
    EXPECT_EQ(MemberNames(building.dump()), (std::vector<std::string>{"itemId", "orderIds"}));
    EXPECT_EQ(building["orderIds"], nlohmann::json::parse("[1, 0]"));
}

TEST(RecordJsonTest, FullRecordsReadBackEqual) {
    PlayerData player;
    ASSERT_TRUE(game::FromJson(game::ToJson(FullPlayer()), player));
    EXPECT_EQ(player, FullPlayer());
    ChapterData chapter;
    ASSERT_TRUE(game::FromJson(game::ToJson(FullChapter()), chapter));
    EXPECT_EQ(chapter, FullChapter());
}

TEST(RecordJsonTest, GoldIsAPlainJsonNumber) {
    PlayerData p;
    p.gold = 0.1f;
    auto stored = nlohmann::json::parse(game::ToJson(p))["gold"];
    ASSERT_TRUE(stored.is_number());
    EXPECT_EQ(stored.dump(), "0.1");
    p.gold = 250;
    EXPECT_EQ(nlohmann::json::parse(game::ToJson(p))["gold"].get<double>(), 250.0);
}

TEST(RecordJsonTest, GoldWrittenByAnotherWriterAsAnIntegerReads) {
    PlayerData p;
    ASSERT_TRUE(game::FromJson(R"({"gold": 300})", p));
    EXPECT_EQ(p.gold, 300.0f);
}

TEST(RecordJsonTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    PlayerData p;
    ASSERT_TRUE(game::FromJson(R"({"futureField": [1, {"x": 2}], "level": 9, "girlId": [2]})", p));
    PlayerData expected;
    expected.level = 9;
    expected.girlId = {2};
    EXPECT_EQ(p, expected);

    ChapterData authored;
    authored.id = 4;
    authored.name = "Toilet Dash";
    authored.numLevel = 8;
    ChapterData c = authored;
    ASSERT_TRUE(game::FromJson(R"({"level": 3, "piecesUnlock": 2})", c));
    EXPECT_EQ(c.name, "Toilet Dash");
    EXPECT_EQ(c.numLevel, 8);
    EXPECT_EQ(c.level, 3);
    EXPECT_EQ(c.piecesUnlock, 2);
}

TEST(RecordJsonTest, UnusableTextLeavesTheWholeRecordAsItWas) {
    const char* cases[] = {
        "",
        "not json",
        R"({"level": 5)",
        "[1, 2]",
        "17",
        R"({"level": 5, "gold": "lots"})",
        R"({"level": 5, "girlId": [1, "two"]})",
        R"({"level": 5.5})",
        R"({"level": 5, "brushUsed": 4294967296})",
        R"({"level": 5, "gold": null})",
        R"({"level": 5, "girlId": {"0": 1}})",
    };
    for (const char* text : cases) {
        PlayerData p = FullPlayer();
        EXPECT_FALSE(game::FromJson(text, p)) << text;
        EXPECT_EQ(p, FullPlayer()) << text;
    }
    const char* chapterCases[] = {
        R"({"level": 2, "name": 7})",
        R"({"level": 2, "chapterBuilding": [{"itemId": 1, "orderIds": [true]}]})",
        R"({"level": 2, "chapterBuilding": [3]})",
    };
    for (const char* text : chapterCases) {
        ChapterData c = FullChapter();
        EXPECT_FALSE(game::FromJson(text, c)) << text;
        EXPECT_EQ(c, FullChapter()) << text;
    }
}

TEST(RecordJsonTest, NonFiniteGoldIsWrittenAsZeroSoTheRecordStaysReadable) {
    PlayerData p = FullPlayer();
    p.gold = std::numeric_limits<float>::quiet_NaN();
    PlayerData back;
    ASSERT_TRUE(game::FromJson(game::ToJson(p), back));
    EXPECT_EQ(back.level, 42);
    EXPECT_EQ(back.gold, 0.0f);
}

TEST(RecordJsonTest, ChapterNameThatIsNotUtf8StillSaves) {
    ChapterData c = FullChapter();
    c.name = "Caf\xe9";
    ChapterData back;
    ASSERT_TRUE(game::FromJson(game::ToJson(c), back));
    EXPECT_EQ(back.name, "Caf\xef\xbf\xbd");
    EXPECT_EQ(back.level, c.level);
}

}  // namespace
