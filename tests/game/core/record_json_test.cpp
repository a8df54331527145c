/*
 * Pins down the JSON text of the player and chapter records and how faulty text is read back.
 * Filled sample records are written out, a member is swapped or removed with nlohmann's JSON
 * library, and the text is read into a record whose starting values serve as the fallbacks. Text
 * that is no object must leave the record untouched, whereas an unreadable member costs just that
 * member and adds a line to the issue list. Comparing whole records, rather than the one field,
 * shows that nothing else changed.
 */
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

// ordered_json keeps members in the order of the text, while plain nlohmann::json sorts them by
// name; with the plain type the declaration-order tests could not see the real order.
std::vector<std::string> MemberNames(const std::string& text) {
    std::vector<std::string> names;
    auto record = nlohmann::ordered_json::parse(text);
    for (auto& [key, value] : record.items()) names.push_back(key);
    return names;
}

// Gives a value to each member the record is written with, so that one lost on the way can show in
// a comparison. 1234.5 is exact as a float.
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
    // The constructor's second argument is the first order id, so the entry for item 0 ends up
    // with orderIds [1, 0].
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
    // Widened to double, 0.1f is 0.10000000149011612; the text must hold the short "0.1" instead,
    // which still reads back as the same float.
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
    // Reading goes into a copy that already holds authored values, so the fallback for a missing
    // member is what the record held before, not the type's default.
    ChapterData c = authored;
    ASSERT_TRUE(game::FromJson(R"({"level": 3, "piecesUnlock": 2})", c));
    EXPECT_EQ(c.name, "Toilet Dash");
    EXPECT_EQ(c.numLevel, 8);
    EXPECT_EQ(c.level, 3);
    EXPECT_EQ(c.piecesUnlock, 2);
}

TEST(RecordJsonTest, TextThatIsNotAnObjectLeavesTheWholeRecordAsItWas) {
    // The third text is cut off before its closing brace. The array, the number, null and the
    // string are valid JSON but not objects, and are refused all the same.
    const char* cases[] = {"", "not json", R"({"level": 5)", "[1, 2]", "17", "null", R"("x")"};
    for (const char* text : cases) {
        PlayerData p = FullPlayer();
        std::vector<std::string> issues;
        EXPECT_FALSE(game::FromJson(text, p, &issues)) << text;
        EXPECT_EQ(p, FullPlayer()) << text;
        // Issues concern single members; a record refused whole adds none, and the false result is
        // the sole signal.
        EXPECT_TRUE(issues.empty()) << text;
        ChapterData c = FullChapter();
        EXPECT_FALSE(game::FromJson(text, c)) << text;
        EXPECT_EQ(c, FullChapter()) << text;
    }
}

// A full stored record with one member replaced by `stored`.
std::string WithMember(const std::string& record, const char* member, const char* stored) {
    auto json = nlohmann::ordered_json::parse(record);
    json[member] = nlohmann::ordered_json::parse(stored);
    return json.dump();
}

std::string WithoutMember(const std::string& record, const char* member) {
    auto json = nlohmann::ordered_json::parse(record);
    json.erase(member);
    return json.dump();
}

struct BadMember {
    const char* member;
    const char* stored;
    const char* issue;
};

// The fault: one bad member made the whole record unreadable, so the player started afresh and
// the next save wrote the fresh record over the real progress.
TEST(RecordJsonTest, OneBadMemberCostsOnlyThatMember) {
    // 4294967296 is 2^32 and would wrap to 0 in a 32-bit int, the same as the default, so the
    // issue text alone tells a refusal from a wrap. Issues quote the value as printed again from
    // the parsed JSON, hence 1e+39 for 1e39.
    const BadMember cases[] = {
        {"level", "null", "level null cannot be read, using 1"},
        {"level", "5.5", "level 5.5 cannot be read, using 1"},
        {"level", R"("42")", R"(level "42" cannot be read, using 1)"},
        {"gold", R"("lots")", R"(gold "lots" cannot be read, using 0.0)"},
        {"gold", "null", "gold null cannot be read, using 0.0"},
        {"gold", "1e39", "gold 1e+39 cannot be read, using 0.0"},  // no float holds it
        {"brushUsed", "4294967296", "brushUsed 4294967296 cannot be read, using 0"},
        {"dailyRwdsCur", "true", "dailyRwdsCur true cannot be read, using 0"},
        {"girlId", R"({"0": 1})", R"(girlId {"0":1} cannot be read, using [])"},
        {"bigPieces", "[4]", "bigPieces [4] cannot be read, using 0"},
    };
    const std::string full = game::ToJson(FullPlayer());
    for (const BadMember& c : cases) {
        PlayerData p;
        std::vector<std::string> issues;
        ASSERT_TRUE(game::FromJson(WithMember(full, c.member, c.stored), p, &issues)) << c.stored;
        PlayerData expected;  // every other member as stored, this one at its default
        // A missing member keeps its default, so leaving it out yields exactly the record that the
        // bad value should produce.
        ASSERT_TRUE(game::FromJson(WithoutMember(full, c.member), expected));
        EXPECT_EQ(p, expected) << c.member << " " << c.stored;
        EXPECT_EQ(issues, std::vector<std::string>{c.issue});
    }
}

TEST(RecordJsonTest, ListDropsTheElementsItCannotRead) {
    struct Case {
        const char* stored;
        std::vector<int> kept;
        const char* issue;
    };
    // The issue names three dropped elements and counts the rest: of null, 3.5, true and [4], the
    // last becomes "and 1 more".
    const Case cases[] = {
        {R"([1, "two", 5])", {1, 5}, R"(girlId dropped "two" (cannot be read))"},
        {"[null, 2, 3.5, true, [4], 6]",
         {2, 6},
         "girlId dropped null, 3.5, true and 1 more (cannot be read)"},
    };
    for (const Case& c : cases) {
        PlayerData p = FullPlayer();
        std::vector<std::string> issues;
        ASSERT_TRUE(
            game::FromJson(WithMember(game::ToJson(FullPlayer()), "girlId", c.stored), p, &issues));
        // The record began with girlId 1, 3, 5, so this also shows that the elements read replace
        // the old list and are not added to it.
        EXPECT_EQ(p.girlId, c.kept) << c.stored;
        EXPECT_EQ(p.brushesId, FullPlayer().brushesId);
        EXPECT_EQ(issues, std::vector<std::string>{c.issue});
    }
}

// A building entry is read whole: an entry with a part that cannot be read means nothing, the
// other entries stay.
TEST(RecordJsonTest, BadChapterMemberKeepsTheAuthoredValue) {
    ChapterData authored;
    authored.id = 4;
    authored.name = "Toilet Dash";
    authored.numLevel = 8;
    struct Case {
        const char* text;
        ChapterData expected;
        const char* issue;
    };
    // Both expected records have level 2: a member that can be read must still be taken when the
    // one beside it fails.
    ChapterData named = authored;
    named.level = 2;
    ChapterData built = authored;
    built.level = 2;
    built.chapterBuilding = {SelectItemBuildingData(2, 0)};
    // The first building text has a readable itemId 1 beside a bad order id, and yet no entry with
    // an empty list may remain. In the last text the string "2" is not turned into the number 2.
    const Case cases[] = {
        {R"({"level": 2, "name": 7})", named, "name 7 cannot be read, using \"Toilet Dash\""},
        {R"({"level": 2, "chapterBuilding": [{"itemId": 1, "orderIds": [true]},)"
         R"( {"itemId": 2, "orderIds": [0]}]})",
         built, R"(chapterBuilding dropped {"itemId":1,"orderIds":[true]} (cannot be read))"},
        {R"({"level": 2, "chapterBuilding": [3, {"itemId": 2, "orderIds": [0]}]})", built,
         "chapterBuilding dropped 3 (cannot be read)"},
        {R"({"level": 2, "chapterBuilding": [{"itemId": "2", "orderIds": [0]},)"
         R"( {"itemId": 2, "orderIds": [0]}]})",
         built, R"(chapterBuilding dropped {"itemId":"2","orderIds":[0]} (cannot be read))"},
    };
    for (const Case& c : cases) {
        ChapterData read = authored;
        std::vector<std::string> issues;
        ASSERT_TRUE(game::FromJson(c.text, read, &issues)) << c.text;
        EXPECT_EQ(read, c.expected) << c.text;
        EXPECT_EQ(issues, std::vector<std::string>{c.issue});
    }
}

TEST(RecordJsonTest, LongStoredValuesAreCutShortInTheIssue) {
    PlayerData p;
    std::vector<std::string> issues;
    // The value is quoted again before the cut: one quote and 36 letters make 37 characters, and
    // the three dots bring it to 40.
    ASSERT_TRUE(game::FromJson(R"({"gold": ")" + std::string(100, 'x') + R"("})", p, &issues));
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0], "gold \"" + std::string(36, 'x') + "... cannot be read, using 0.0");
    // A cut never splits a character.
    issues.clear();
    // The quote and 35 letters fill 36 bytes, and the next character takes two. Cutting at 37
    // would leave half of it, so the cut falls back to 36.
    ASSERT_TRUE(game::FromJson(
        R"({"level": ")" + std::string(35, 'x') + "\xc3\xa9" + std::string(10, 'y') + "\"}", p,
        &issues));
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0], "level \"" + std::string(35, 'x') + "... cannot be read, using 1");
}

TEST(RecordJsonTest, NonFiniteGoldIsWrittenAsZeroSoTheRecordStaysReadable) {
    PlayerData p = FullPlayer();
    // JSON has no way to write NaN as a number. Level 42 read back shows that the rest of the
    // record survives it.
    p.gold = std::numeric_limits<float>::quiet_NaN();
    PlayerData back;
    ASSERT_TRUE(game::FromJson(game::ToJson(p), back));
    EXPECT_EQ(back.level, 42);
    EXPECT_EQ(back.gold, 0.0f);
}

TEST(RecordJsonTest, ChapterNameThatIsNotUtf8StillSaves) {
    ChapterData c = FullChapter();
    // A lone 0xE9 is not valid UTF-8, and nlohmann's dump throws on such bytes by default. The
    // name comes back with the replacement character U+FFFD, the bytes EF BF BD, so the odd byte
    // is lost but the record can be saved.
    c.name = "Caf\xe9";
    ChapterData back;
    ASSERT_TRUE(game::FromJson(game::ToJson(c), back));
    EXPECT_EQ(back.name, "Caf\xef\xbf\xbd");
    EXPECT_EQ(back.level, c.level);
}

}  // namespace
