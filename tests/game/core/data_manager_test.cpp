#include "game/core/data_manager.h"

#include <gtest/gtest.h>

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
#include "tests/engine/settings/temp_folder.h"

namespace {
using game::ChapterData;
using game::DataManager;
using game::PlayerPrefManager;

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
    void TearDown() override {
        runtime.reset();
        game::ResetStatics();
        engine::SetLogSink(nullptr);
    }

    // A new process on the same store: statics start over.
    void Relaunch() {
        runtime.reset();
        game::ResetStatics();
        runtime.emplace(engine::Platform{&store, &prefs});
    }

    DataManager* Create(const char* name = "DataManager") {
        return engine::GameObject::Create(name)->AddComponent<DataManager>();
    }

    static std::vector<ChapterData> Authored() {
        return *game::LoadChapterList(DataManager::ChapterListPath(), nullptr);
    }

    engine::MemorySettings store;
    engine::MemorySettings prefs;
    std::optional<engine::Runtime> runtime;
};

TEST_F(DataManagerTest, FirstLaunchHasAFreshPlayerAndTheAuthoredChapters) {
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

TEST_F(DataManagerTest, CorruptedRecordKeepsDefaultsAndSaysWhichKey) {
    store.SetString("PlayerData", R"({"level": 12, "gold": "many"})");
    store.SetString("ChapterData_3", "{broken");
    store.SetString("ChapterData_4", R"({"level": 2, "star": 1})");
    DataManager* data = Create();
    EXPECT_EQ(data->playerData, game::PlayerData{});
    EXPECT_EQ(data->listChapterData[3], Authored()[3]);
    EXPECT_EQ(data->listChapterData[4].level, 2);
    EXPECT_EQ(data->listChapterData[4].name, Authored()[4].name);
    EXPECT_EQ(g_log, (std::vector<std::string>{"SAVE: ChapterData_3 unreadable, using defaults",
                                               "SAVE: PlayerData unreadable, using defaults"}));
    // The unreadable text stays until a real change is saved over it.
    EXPECT_EQ(store.GetString("PlayerData"), R"({"level": 12, "gold": "many"})");
}

TEST_F(DataManagerTest, SecondDataManagerDestroysItselfAndLeavesTheFirstAlone) {
    DataManager* first = Create();
    first->playerData.level = 20;  // changed, not saved
    first->listChapterData[2].star = 4;
    engine::ObjectRef<engine::GameObject> firstObject(first->gameObject());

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
    int first = 1;
    ASSERT_EQ(data->listChapterData.size(), 7u);
    for (int i = 0; i < int(data->listChapterData.size()); ++i) {
        const ChapterData& chapter = data->listChapterData[i];
        EXPECT_FALSE(chapter.name.empty());
        EXPECT_EQ(chapter.numPieces, 6);
        for (int level : {first, first + chapter.numLevel - 1}) {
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
    data->LoadSceneGamePlay();
    EXPECT_EQ(builds, 0);
    runtime->Step(1.0 / 60);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(runtime->activeScene(), "Gameplay");
    EXPECT_EQ(DataManager::Instance, data);  // kept across the load
}

TEST(PlayerPrefManagerTest, KeysAreStoredUnderTheirOwnSpelling) {
    EXPECT_STREQ(PlayerPrefManager::TutSkip, "TutSKip");
    EXPECT_STREQ(PlayerPrefManager::notificaiton, "notificaiton");
    EXPECT_STREQ(PlayerPrefManager::First_Open, "First_Open");
    EXPECT_EQ(PlayerPrefManager::ChapterDataKey(2), "ChapterData_2");
}

// The authored list is start-up data: a bad file is reported with the file and the field.
TEST(ChapterListTest, BadContentFileIsNamedWithWhatIsWrong) {
    quillory_test::TempFolder folder;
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
