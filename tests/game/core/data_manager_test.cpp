/*
 * Checks how player and chapter records are saved, read back, repaired and backed up, and how the
 * authored chapter list is loaded. A save test puts text or values in an in-memory store, may
 * start a new runtime on it with Relaunch, and calls Create, which loads the records. Results are
 * read from the DataManager, the store and the log lines caught in g_log. The store lives as long
 * as the fixture, while runtime, statics and DataManager start over at each relaunch. The chapter
 * list tests at the end need no runtime and read files from a temporary folder.
 */
#include "game/core/data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/settings/memory_settings.h"
#include "engine/time/time.h"
#include "game/boot.h"
#include "game/core/chapter_list.h"
#include "game/core/player_pref_manager.h"
#include "game/levels/level_library.h"
#include "tests/engine/settings/temp_folder.h"

namespace {
using game::ChapterData;
using game::DataManager;
using game::PlayerPrefManager;

// Global because CaptureLog is a plain function with no fixture to write into. A second launch
// adds to the same list, so tests clear it before comparing.
std::vector<std::string> g_log;
void CaptureLog(const std::string& line) {
    g_log.push_back(line);
}

// One store that outlives any number of launches of the game on it.
class DataManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::ResetStatics();
        g_log.clear();
        engine::SetLogSink(CaptureLog);
        engine::ResetAssertCount();
        Relaunch();
    }
    // The runtime goes first, while the statics and the log sink it may use are still in place.
    void TearDown() override {
        runtime.reset();
        game::ResetStatics();
        engine::SetLogSink(nullptr);
    }

    // A new process on the same store: statics start over.
    void Relaunch() {
        // A DataManager got before this call belongs to the runtime destroyed here, so call Create
        // again for a new one.
        runtime.reset();
        game::ResetStatics();
        runtime.emplace(engine::Platform{&store, &prefs});
    }

    // Loading happens while the component is added: tests read the data right after, with no frame
    // stepped.
    DataManager* Create(const char* name = "DataManager") {
        return engine::GameObject::Create(name)->AddComponent<DataManager>();
    }

    // Needs a loadable chapter list, since the result is dereferenced directly. It gives the
    // chapters as authored, with no stored record laid over them.
    static std::vector<ChapterData> Authored() {
        return *game::LoadChapterList(DataManager::ChapterListPath(), nullptr);
    }

    engine::MemorySettings store;
    engine::MemorySettings prefs;
    std::optional<engine::Runtime> runtime;
};

TEST_F(DataManagerTest, FirstLaunchHasAFreshPlayerAndTheAuthoredChapters) {
    // Set to a value that Create must replace, so the 60 below is its doing.
    engine::Application::targetFrameRate = -1;
    DataManager* data = Create();
    EXPECT_EQ(DataManager::Instance, data);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_EQ(data->playerData, game::PlayerData{});
    EXPECT_EQ(data->playerData.level, 1);
    EXPECT_EQ(data->playerData.gold, 0.0f);
    EXPECT_EQ(data->listChapterData, Authored());
    EXPECT_EQ(data->LevelCurrent, 0);
    EXPECT_FALSE(DataManager::isWin);
    EXPECT_TRUE(g_log.empty());
    // The fresh record is on disk from the first launch; chapters are written only when changed.
    game::PlayerData stored;
    ASSERT_TRUE(game::FromJson(store.GetString("PlayerData"), stored));
    EXPECT_EQ(stored, game::PlayerData{});
    EXPECT_FALSE(store.HasKey("ChapterData_0"));
}

// Chapter 1 alone is saved, so chapter 0 must still read as authored. x2Gold and isWin are not
// part of a record and come back as 0 and false.
TEST_F(DataManagerTest, WonLevelSurvivesRelaunch) {
    DataManager* data = Create();
    data->playerData.level = 8;
    data->playerData.gold = 100;
    data->playerData.girlId = {1};
    data->SavePlayerData();
    data->listChapterData[1].level = 1;
    data->listChapterData[1].piecesUnlock = 1;
    data->listChapterData[1].chapterBuilding.emplace_back(2, 1);
    data->SaveChapterData(1);
    data->x2Gold = 100;
    DataManager::isWin = true;

    Relaunch();
    DataManager* again = Create();
    EXPECT_EQ(again->playerData.level, 8);
    EXPECT_EQ(again->playerData.gold, 100.0f);
    EXPECT_EQ(again->playerData.girlId, std::vector<int>{1});
    EXPECT_EQ(again->listChapterData[1].level, 1);
    EXPECT_EQ(again->listChapterData[1].piecesUnlock, 1);
    ASSERT_EQ(again->listChapterData[1].chapterBuilding.size(), 1u);
    EXPECT_EQ(again->listChapterData[1].chapterBuilding[0].orderIds, std::vector<int>{1});
    EXPECT_EQ(again->listChapterData[0], Authored()[0]);
    // Run-time values start over.
    EXPECT_EQ(again->x2Gold, 0);
    EXPECT_FALSE(DataManager::isWin);
}

TEST_F(DataManagerTest, StoredChapterRecordsKeepMemberOrder) {
    DataManager* data = Create();
    data->SaveChapterData(2);
    std::vector<std::string> names;
    // ordered_json keeps members as written; the plain json type would sort them by name and hide
    // a changed order.
    auto record = nlohmann::ordered_json::parse(store.GetString("ChapterData_2"));
    for (auto& [key, value] : record.items()) names.push_back(key);
    EXPECT_EQ(names,
              (std::vector<std::string>{"id", "level", "piecesUnlock", "numLevel", "numPieces",
                                        "name", "miniGame", "star", "chapterBuilding"}));
}

TEST_F(DataManagerTest, SaveChapterDataOutsideTheListWritesNothing) {
    DataManager* data = Create();
    auto before = store.All().size();
    data->SaveChapterData(-1);
    data->SaveChapterData(int(data->listChapterData.size()));
    EXPECT_EQ(store.All().size(), before);
}

TEST_F(DataManagerTest, StoredChapterBeyondTheAuthoredListIsNotRead) {
    store.SetString("ChapterData_7", R"({"level": 3})");
    DataManager* data = Create();
    EXPECT_EQ(data->listChapterData.size(), Authored().size());
}

// The fault: a record with one bad member was read as a fresh player and the next save wrote the
// fresh record over the real progress.
TEST_F(DataManagerTest, OneBadMemberNoLongerWipesTheProgress) {
    // Three kinds of damage: members of the wrong type in the player record, text that is not
    // JSON, and one bad member in a chapter. Good members survive (level 12, girls 1 and 3), while
    // a bad one takes its default, which for a chapter is the authored value.
    store.SetString("PlayerData", R"({"level": 12, "gold": "many", "girlId": [1, null, 3]})");
    store.SetString("ChapterData_3", "{broken");
    store.SetString("ChapterData_4", R"({"level": 2, "star": "x"})");
    DataManager* data = Create();
    EXPECT_EQ(data->playerData.level, 12);
    EXPECT_EQ(data->playerData.gold, 0.0f);
    EXPECT_EQ(data->playerData.girlId, (std::vector<int>{1, 3}));
    EXPECT_EQ(data->listChapterData[3], Authored()[3]);
    EXPECT_EQ(data->listChapterData[4].level, 2);
    EXPECT_EQ(data->listChapterData[4].star, Authored()[4].star);
    EXPECT_EQ(data->listChapterData[4].name, Authored()[4].name);
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "SAVE: ChapterData_3 unreadable, using defaults",
                         "SAVE: ChapterData_3 as found is kept under ChapterData_3_Backup",
                         R"(SAVE: ChapterData_4.star "x" cannot be read, using 0)",
                         "SAVE: ChapterData_4 as found is kept under ChapterData_4_Backup",
                         "SAVE: PlayerData.girlId dropped null (cannot be read)",
                         R"(SAVE: PlayerData.gold "many" cannot be read, using 0.0)",
                         "SAVE: PlayerData as found is kept under PlayerData_Backup",
                     }));
    // The text as found stays in place until a real change is saved over it.
    EXPECT_EQ(store.GetString("PlayerData"),
              R"({"level": 12, "gold": "many", "girlId": [1, null, 3]})");

    // The save replaces the player's text with a readable record holding 0 + 100 gold, so the next
    // launch has nothing to say about it. The chapters were not saved, so their lines come again
    // and name the same backup keys, as the same text is already kept there.
    data->playerData.gold += 100;
    data->SavePlayerData();
    Relaunch();
    g_log.clear();
    DataManager* again = Create();
    EXPECT_EQ(again->playerData.level, 12);
    EXPECT_EQ(again->playerData.gold, 100.0f);
    EXPECT_EQ(again->playerData.girlId, (std::vector<int>{1, 3}));
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "SAVE: ChapterData_3 unreadable, using defaults",
                         "SAVE: ChapterData_3 as found is kept under ChapterData_3_Backup",
                         R"(SAVE: ChapterData_4.star "x" cannot be read, using 0)",
                         "SAVE: ChapterData_4 as found is kept under ChapterData_4_Backup",
                     }));
}

// The fault: a record that was not a JSON object fell back to defaults and the next save wrote
// over it, so the progress it held was gone for good.
TEST_F(DataManagerTest, UnreadableTextIsKeptUnderABackupKeyBeforeAnySave) {
    // The girlId array is never closed, so the whole text fails to parse and even the level 30 at
    // its start gives way to a fresh player. The "[3]" below is valid JSON but not an object, and
    // is treated the same.
    const std::string found = R"({"level": 30, "gold": 500, "girlId": [1, 2)";
    store.SetString("PlayerData", found);
    store.SetString("ChapterData_2", "[3]");
    DataManager* data = Create();
    EXPECT_EQ(data->playerData, game::PlayerData{});
    EXPECT_EQ(store.GetString("PlayerData_Backup"), found);
    EXPECT_EQ(store.GetString("ChapterData_2_Backup"), "[3]");
    // These saves write over the damaged records, so the backups must have been made during
    // loading to still hold the old text.
    data->playerData.level = 2;
    data->SavePlayerData();
    data->SaveChapterData(2);
    EXPECT_EQ(store.GetString("PlayerData_Backup"), found);
    EXPECT_EQ(store.GetString("ChapterData_2_Backup"), "[3]");
}

// A backup is never written over: the same text again is already kept, a different one takes
// the next free key, and when all are taken the log says the text will be lost.
TEST_F(DataManagerTest, LaterUnreadableTextsTakeTheNextBackupKey) {
    // Launches once on the given player text and returns the last line logged. The log is cleared
    // between Relaunch and Create, so that line comes from this load.
    auto launchWith = [this](const std::string& text) {
        store.SetString("PlayerData", text);
        Relaunch();
        g_log.clear();
        Create();
        return g_log.back();
    };
    EXPECT_EQ(launchWith("{1"), "SAVE: PlayerData as found is kept under PlayerData_Backup");
    EXPECT_EQ(launchWith("{1"), "SAVE: PlayerData as found is kept under PlayerData_Backup");
    store.SetInt("PlayerData_Backup_2", 7);  // a key of the other kind is not ours to write over
    // Key 2 is taken by an integer, so the new texts go to 3 to 9, one each as they all differ.
    // With the unnumbered key that makes nine keys, and the next text finds none free.
    for (int n = 3; n <= 9; ++n) {
        std::string text = "{" + std::to_string(n);
        EXPECT_EQ(launchWith(text),
                  "SAVE: PlayerData as found is kept under PlayerData_Backup_" + std::to_string(n));
        EXPECT_EQ(store.GetString("PlayerData_Backup_" + std::to_string(n)), text);
    }
    EXPECT_EQ(launchWith("{10"),
              "SAVE: PlayerData as found cannot be kept, every backup key is taken; the next save "
              "writes over it");
    EXPECT_EQ(store.GetString("PlayerData_Backup"), "{1");
    EXPECT_EQ(store.GetInt("PlayerData_Backup_2"), 7);
}

// One stored member and what it must turn into. The stored text is raw JSON, so numbers and lists
// fit alike; the expected one is compared with a compact dump, hence 0.0 for gold and [1,6]
// without blanks.
struct OutOfRange {
    const char* key;
    const char* member;
    const char* stored;
    const char* read;  // as the record then writes it
    const char* line;  // empty: in range, nothing said
};

// The fault: stored values outside what the game works with were taken as they were (a level 0,
// negative gold, a chapter counter at the int maximum that wraps on the next win).
TEST_F(DataManagerTest, StoredValuesAreBroughtIntoRange) {
    // Repairs differ by member. Some move to the nearest bound: level 0 becomes 1, bigPieces 6
    // becomes 5. Others fall back to 0 even from above: girlCur 7 and dailyRwdsCur 8 give 0, not 6
    // or 7. Chapter sizes below 1 return to the authored 8 and 6. Lists lose just their bad
    // entries, so [1, 7, -1, 6] keeps [1,6]. A building is dropped for a negative itemId, a
    // negative order or no orders, which leaves item 4.
    const OutOfRange cases[] = {
        // 50 authored levels: 51 is the state of a player who has won them all.
        {"PlayerData", "level", "0", "1", "SAVE: PlayerData.level 0 is outside 1..51, using 1"},
        {"PlayerData", "level", "-3", "1", "SAVE: PlayerData.level -3 is outside 1..51, using 1"},
        {"PlayerData", "level", "1000000000", "51",
         "SAVE: PlayerData.level 1000000000 is outside 1..51, using 51"},
        {"PlayerData", "level", "51", "51", ""},
        {"PlayerData", "gold", "-5", "0.0", "SAVE: PlayerData.gold -5.0 is below 0.0, using 0.0"},
        {"PlayerData", "gold", "250.5", "250.5", ""},
        {"PlayerData", "girlCur", "7", "0", "SAVE: PlayerData.girlCur 7 is outside 0..6, using 0"},
        {"PlayerData", "brushUsed", "14", "0",
         "SAVE: PlayerData.brushUsed 14 is outside 0..13, using 0"},
        {"PlayerData", "brushUsed", "13", "13", ""},
        {"PlayerData", "dailyRwdsCur", "8", "0",
         "SAVE: PlayerData.dailyRwdsCur 8 is outside 0..7, using 0"},
        {"PlayerData", "dailyRwdsCur", "-1", "0",
         "SAVE: PlayerData.dailyRwdsCur -1 is outside 0..7, using 0"},
        // Regression: a finished week and a finished row read back as 0 and paid again.
        {"PlayerData", "dailyRwdsCur", "7", "7", ""},
        {"PlayerData", "rewardStreal", "3", "3", ""},
        {"PlayerData", "rewardStreal", "4", "0",
         "SAVE: PlayerData.rewardStreal 4 is outside 0..3, using 0"},
        {"PlayerData", "bigPieces", "6", "5",
         "SAVE: PlayerData.bigPieces 6 is outside 0..5, using 5"},
        {"PlayerData", "bigGiftPieces", "2", "1",
         "SAVE: PlayerData.bigGiftPieces 2 is outside 0..1, using 1"},
        {"PlayerData", "girlId", "[1, 7, -1, 6]", "[1,6]",
         "SAVE: PlayerData.girlId dropped 7, -1 (outside 0..6)"},
        {"PlayerData", "brushesId", "[0, 13, 14]", "[0,13]",
         "SAVE: PlayerData.brushesId dropped 14 (outside 0..13)"},
        {"ChapterData_1", "level", "2147483647", "50",
         "SAVE: ChapterData_1.level 2147483647 is outside 0..50, using 50"},
        {"ChapterData_1", "level", "-1", "0",
         "SAVE: ChapterData_1.level -1 is outside 0..50, using 0"},
        {"ChapterData_1", "piecesUnlock", "2147483647", "50",
         "SAVE: ChapterData_1.piecesUnlock 2147483647 is outside 0..50, using 50"},
        {"ChapterData_1", "star", "-2", "0", "SAVE: ChapterData_1.star -2 is below 0, using 0"},
        {"ChapterData_1", "miniGame", "3", "2",
         "SAVE: ChapterData_1.miniGame 3 is outside 0..2, using 2"},
        {"ChapterData_1", "numLevel", "0", "8",  // the authored size
         "SAVE: ChapterData_1.numLevel 0 is below 1, using 8"},
        {"ChapterData_1", "numPieces", "-6", "6",
         "SAVE: ChapterData_1.numPieces -6 is below 1, using 6"},
        {"ChapterData_1", "chapterBuilding",
         R"([{"itemId": -1, "orderIds": [0]}, {"itemId": 2, "orderIds": []},)"
         R"( {"itemId": 3, "orderIds": [1, -1]}, {"itemId": 4, "orderIds": [1, 0]}])",
         R"([{"itemId":4,"orderIds":[1,0]}])",
         R"(SAVE: ChapterData_1.chapterBuilding dropped {"itemId":-1,"orderIds":[0]}, )"
         R"({"itemId":2,"orderIds":[]}, {"itemId":3,"orderIds":[1,-1]} (not an item with )"
         R"(variants))"},
    };
    for (const OutOfRange& c : cases) {
        // Also removes the backup left by the case before. Otherwise the new text would go to a
        // numbered key and the expected line would not match.
        store.DeleteAll();
        // Builds a record with one member, such as {"level": 0}. Missing members take their
        // defaults silently, so just the member under test can log.
        store.SetString(c.key, std::string(R"({")") + c.member + R"(": )" + c.stored + "}");
        Relaunch();
        g_log.clear();
        DataManager* data = Create();
        std::string record = std::string(c.key) == "PlayerData"
                                 ? game::ToJson(data->playerData)
                                 : game::ToJson(data->listChapterData[1]);
        EXPECT_EQ(nlohmann::ordered_json::parse(record)[c.member].dump(), c.read)
            << c.member << " " << c.stored;
        std::vector<std::string> said;
        if (*c.line)
            said = {c.line,
                    std::string("SAVE: ") + c.key + " as found is kept under " + c.key + "_Backup"};
        EXPECT_EQ(g_log, said) << c.member << " " << c.stored;
    }
}

// Every level must belong to a chapter: a level reached past the chapters' levels would be
// brought back to them at the next launch.
TEST_F(DataManagerTest, EveryLevelFileIsInAChapter) {
    // The sum, 50, is the limit handed to LevelFiles, which reports the files that do not fit it
    // through outside.
    int chapterLevels = 0;
    for (const ChapterData& chapter : Authored()) chapterLevels += chapter.numLevel;
    std::vector<std::string> outside;
    EXPECT_LE(game::LevelFiles(game::LevelsDir(), chapterLevels, &outside).size(),
              std::size_t(chapterLevels));
    EXPECT_EQ(outside, std::vector<std::string>{});
}

TEST_F(DataManagerTest, SecondDataManagerDestroysItselfAndLeavesTheFirstAlone) {
    DataManager* first = Create();
    // The store still holds the fresh level 1, so a reload caused by the copy would show as a lost
    // change.
    first->playerData.level = 20;  // changed, not saved
    first->listChapterData[2].star = 4;
    engine::ObjectRef<engine::GameObject> firstObject(first->gameObject());

    // ObjectRef turns false once its object is destroyed, where a plain pointer would dangle and
    // could not be tested.
    engine::ObjectRef<engine::GameObject> copy;
    runtime->RegisterScene("Next", [&copy] {
        copy = engine::GameObject::Create("DataManager");
        copy->AddComponent<DataManager>();
    });
    runtime->LoadSceneNow("Next");
    runtime->Step(1.0 / 60);

    EXPECT_FALSE(copy);
    EXPECT_TRUE(firstObject);
    EXPECT_EQ(DataManager::Instance, first);
    EXPECT_EQ(first->playerData.level, 20);
    EXPECT_EQ(first->listChapterData[2].star, 4);
}

TEST_F(DataManagerTest, UnlockChapterFollowsTheLevelReached) {
    struct Case {
        int level;
        int stored;  // "ChapterUnlock" before
        int expected;
    };
    // Chapters begin at levels 1, 7, 15, 23, 31, 39 and 46, and the cases check both sides of each
    // start after the first. At level 6 the stored value is left alone, so 3 stays 3. At level 7
    // it is written even when it goes down: 5 becomes 1. A level past the end, 120, stays in
    // chapter 6.
    const Case cases[] = {{1, 0, 0},  {6, 0, 0},  {6, 3, 3},  {7, 0, 1},   {14, 0, 1}, {15, 0, 2},
                          {22, 0, 2}, {23, 0, 3}, {30, 0, 3}, {31, 0, 4},  {38, 0, 4}, {39, 0, 5},
                          {45, 0, 5}, {46, 0, 6}, {50, 0, 6}, {120, 0, 6}, {7, 5, 1}};
    DataManager* data = Create();
    for (const Case& c : cases) {
        store.SetInt("ChapterUnlock", c.stored);
        data->playerData.level = c.level;
        data->UnlockChapter();
        EXPECT_EQ(store.GetInt("ChapterUnlock"), c.expected) << "level " << c.level;
    }
}

TEST_F(DataManagerTest, AuthoredChaptersMatchTheChapterUnlockTable) {
    DataManager* data = Create();
    // First level of the chapter being checked. Chapter 0 has 6 levels, so the next starts at 7;
    // after the last chapter this stands at 51, one past the 50 levels.
    int first = 1;
    ASSERT_EQ(data->listChapterData.size(), 7u);
    for (int i = 0; i < int(data->listChapterData.size()); ++i) {
        const ChapterData& chapter = data->listChapterData[i];
        EXPECT_FALSE(chapter.name.empty());
        EXPECT_EQ(chapter.numPieces, 6);
        // The first and last level pin both edges of a chapter: 7 and 14 for chapter 1.
        for (int level : {first, first + chapter.numLevel - 1}) {
            // Reset before each call, so the value checked is not one left behind by the level
            // before.
            store.SetInt("ChapterUnlock", 0);
            data->playerData.level = level;
            data->UnlockChapter();
            EXPECT_EQ(store.GetInt("ChapterUnlock"), i) << "level " << level;
        }
        first += chapter.numLevel;
    }
    EXPECT_EQ(first, 51);
}

TEST_F(DataManagerTest, StarTargetOfTheCurrentChapter) {
    struct Case {
        const char* starCollect;
        int chapter;
        int expected;
    };
    // The defaults seen here are 5, 6 and 7 for chapters 0 to 2, 9 for chapter 4 and 10 from 5 on.
    // A remote list is looked up by position, so a bad or empty piece keeps its place and gives
    // way to the default: "4,," at chapter 2 gives 7. A remote list may also be longer than the
    // default table.
    const Case cases[] = {
        {"", 0, 5},
        {"", 5, 10},
        {"", 6, 10},  // the default table stops at index 5: its last value
        {"", -2, 5},  // a stored index below 0 reads as the first chapter
        {"3,4", 1, 4},
        {"3,4", 0, 3},
        {"3,4", 4, 9},  // past the remote list: the default of that index
        {"3,4", 6, 10},
        {"3,x,5", 1, 6},      // a piece that is not an integer: the default of that index
        {"3,x,5", 2, 5},      // ...and the pieces after it stay in place
        {" 2 , 12 ", 1, 12},  // blanks around a piece are allowed
        {"1,2,3,4,5,6,7", 6, 7},
        {"4,,", 2, 7},
    };
    for (const Case& c : cases) {
        Relaunch();  // the remote list is parsed once per run
        store.SetString("StarCollect", c.starCollect);
        store.SetInt("ChapterUnlock", c.chapter);
        DataManager* data = Create();
        EXPECT_EQ(data->MissionStarChap(), c.expected)
            << "'" << c.starCollect << "' at chapter " << c.chapter;
    }
}

// The parsed list is kept in missionStarRemote, so a later value under the same key is not seen
// during this run.
TEST_F(DataManagerTest, RemoteStarListIsReadOncePerRun) {
    store.SetString("StarCollect", "3,4");
    store.SetInt("ChapterUnlock", 1);
    DataManager* data = Create();
    EXPECT_EQ(data->MissionStarChap(), 4);
    store.SetString("StarCollect", "8,9");
    EXPECT_EQ(data->MissionStarChap(), 4);
    EXPECT_EQ(data->missionStarRemote, (std::vector<int>{3, 4}));
}

TEST_F(DataManagerTest, GetIdPlayerGivesTheLowestSkinNotOwned) {
    struct Case {
        std::vector<int> owned;
        int expected;
    };
    // The search covers 1 to 6, whatever the order of the list. 0 is the answer when all six are
    // owned and is not offered as missing itself: an empty list gives 1.
    const Case cases[] = {{{}, 1},
                          {{1, 2, 4}, 3},
                          {{4, 2, 1}, 3},
                          {{1, 2, 3, 4, 5, 6}, 0},
                          {{6, 5, 4, 3, 2, 1, 0}, 0},
                          {{2, 3, 4, 5, 6}, 1}};
    DataManager* data = Create();
    for (const Case& c : cases) {
        data->playerData.girlId = c.owned;
        EXPECT_EQ(data->GetIdPlayer(), c.expected);
    }
}

TEST_F(DataManagerTest, LoadSceneGamePlayLoadsGameplayAtTheEndOfTheFrame) {
    int builds = 0;
    runtime->RegisterScene("Gameplay", [&builds] { ++builds; });
    DataManager* data = Create();
    // This only asks for the scene. Its builder runs during the next Step, so code after the call
    // still runs in the old scene.
    data->LoadSceneGamePlay();
    EXPECT_EQ(builds, 0);
    runtime->Step(1.0 / 60);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(runtime->activeScene(), "Gameplay");
    EXPECT_EQ(DataManager::Instance, data);  // kept across the load
}

// These spellings are the keys in the store. Correcting one would leave a value saved under the
// old spelling unread.
TEST(PlayerPrefManagerTest, KeysAreStoredUnderTheirOwnSpelling) {
    EXPECT_STREQ(PlayerPrefManager::TutSkip, "TutSKip");
    EXPECT_STREQ(PlayerPrefManager::notificaiton, "notificaiton");
    EXPECT_STREQ(PlayerPrefManager::First_Open, "First_Open");
    EXPECT_EQ(PlayerPrefManager::ChapterDataKey(2), "ChapterData_2");
}

// The authored list is start-up data: a bad file is reported with the file and the field.
TEST(ChapterListTest, BadContentFileIsNamedWithWhatIsWrong) {
    quillory_test::TempFolder folder;
    // Holds six chapters in spite of its name, so a case can stay one short or add its own
    // seventh. Errors count chapters from 0: the entry with id 7 is chapter 6.
    const std::string seven = R"({"id": 1, "name": "A", "numLevel": 6, "numPieces": 6},)"
                              R"({"id": 2, "name": "B", "numLevel": 8, "numPieces": 6},)"
                              R"({"id": 3, "name": "C", "numLevel": 8, "numPieces": 6},)"
                              R"({"id": 4, "name": "D", "numLevel": 8, "numPieces": 6},)"
                              R"({"id": 5, "name": "E", "numLevel": 8, "numPieces": 6},)"
                              R"({"id": 6, "name": "F", "numLevel": 7, "numPieces": 6})";
    struct Case {
        std::string text;
        std::string message;  // after "<path>: "
    };
    const std::vector<Case> cases = {
        {"{", "not valid JSON"},
        {"[]", "needs a \"chapters\" array"},
        {R"({"chapters": {}})", "needs a \"chapters\" array"},
        {R"({"chapters": [)" + seven + "]}", "needs at least 7 chapters, has 6"},
        {R"({"chapters": [)" + seven + R"(, {"id": 7, "numLevel": 5, "numPieces": 6}]})",
         "chapter 6: \"name\" is missing"},
        {R"({"chapters": [)" + seven +
             R"(, {"id": 7, "name": "G", "numLevel": 0, "numPieces": 6}]})",
         "chapter 6: \"numLevel\" must be an integer of at least 1"},
        {R"({"chapters": [)" + seven +
             R"(, {"id": 7, "name": "G", "numLevel": 5, "numPieces": "6"}]})",
         "chapter 6: \"numPieces\" must be an integer of at least 1"},
        {R"({"chapters": [)" + seven + R"(, 7]})", "chapter 6: must be an object"},
    };
    std::string path = folder.File("chapters.json");
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::trunc) << c.text;
        std::string error;
        EXPECT_FALSE(game::LoadChapterList(path, &error)) << c.text;
        EXPECT_EQ(error, path + ": " + c.message);
    }
    std::ofstream(path, std::ios::trunc)
        << R"({"chapters": [)" + seven +
               R"(, {"id": 7, "name": "G", "numLevel": 5, "numPieces": 6, "art": "x"}]})";
    auto list = game::LoadChapterList(path, nullptr);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->back().name, "G");

    std::string error;
    EXPECT_FALSE(game::LoadChapterList(folder.File("absent.json"), &error));
    EXPECT_EQ(error, folder.File("absent.json") + ": cannot be read");
}

}  // namespace

// The list is read again at every scene start: each read sees the file as it is now (an edit, a
// break and its mending all show at once), and what one caller does with its copy is not what the
// next one reads.
TEST(ChapterListTest, EveryReadSeesTheFileAsItIsNow) {
    quillory_test::TempFolder folder;
    std::string six;
    for (int id = 1; id <= 6; ++id)
        six +=
            R"({"id": )" + std::to_string(id) + R"(, "name": "A", "numLevel": 6, "numPieces": 6},)";
    auto withLast = [&](const std::string& name) {
        return R"({"chapters": [)" + six + R"({"id": 7, "name": ")" + name +
               R"(", "numLevel": 5, "numPieces": 6}]})";
    };
    const std::string path = folder.File("chapters.json");
    // The order matters: a repeat, an edit, a break, a missing file and a return to the first text
    // follow each other on one path, so a cached answer would show at some step.
    const struct {
        std::optional<std::string> text;  // none: no file
        const char* last;                 // the last chapter's name; null: refused
    } reads[] = {
        {withLast("G"), "G"},          {withLast("G"), "G"},    {withLast("H"), "H"},
        {"{\"chapters\": [", nullptr}, {std::nullopt, nullptr}, {withLast("G"), "G"},
    };
    for (const auto& read : reads) {
        // Removing a file that is not there is no error, which the first round and the one after
        // the missing file need.
        std::filesystem::remove(path);
        if (read.text) std::ofstream(path) << *read.text;
        std::string error;
        auto list = game::LoadChapterList(path, &error);
        if (!read.last) {
            EXPECT_FALSE(list);
            // rfind from position 0 can only match at the start, so this checks the path prefix
            // and leaves the rest of the message open, as it differs between a broken and a
            // missing file.
            EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
            continue;
        }
        ASSERT_TRUE(list) << error;
        EXPECT_EQ(list->back().name, read.last);
        // Spoils this copy on purpose. If the loader handed out shared data, a later read would
        // show the changed name or too few chapters.
        list->back().name = "changed by its reader";
        list->pop_back();
    }
    EXPECT_EQ(game::LoadChapterList(path, nullptr)->size(), 7u);
}
