// The dumps only read: they make no file or folder, change none, and read what a killed game
// left in its write-ahead logs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/saved_dump.h"

namespace {

using testsupport::ProgramRun;

const char* const kDumps[] = {"--dump-save", "--dump-events", "--dump-notifications"};

class DumpReadOnlyTest : public ::testing::Test {
  protected:
    ProgramRun Quillory(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"--data-dir", DataDir()};
        all.insert(all.end(), args.begin(), args.end());
        return testsupport::RunQuillory(all, folder.Path().string());
    }
    std::string DataDir() const { return folder.File("data"); }

    // Every file of the data folder, by name, with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        if (!std::filesystem::is_directory(DataDir())) return files;
        for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
            files[entry.path().filename().string()] = testsupport::Slurp(entry.path().string());
        return files;
    }

    // The level of the save, read through --dump-save; 0 when there is none yet.
    int SavedLevel() {
        ProgramRun dump = Quillory({"--dump-save"});
        auto save = nlohmann::json::parse(dump.out, nullptr, false);
        auto player = testsupport::StoredRecord(save, "PlayerData");
        return player.is_object() ? player.value("level", 0) : 0;
    }

    quillory_test::TempFolder folder;
};

TEST_F(DumpReadOnlyTest, DumpsOfAFolderNeverUsedMakeNothing) {
    for (const char* dump : kDumps) {
        ProgramRun r = Quillory({dump});
        EXPECT_FALSE(std::filesystem::exists(DataDir())) << dump << " made the data folder";
        if (std::string(dump) == "--dump-save") {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::object());
        }
    }
}

TEST_F(DumpReadOnlyTest, ASaveFileWithoutTheTableDumpsEmptyAndIsLeftAsItWas) {
    std::filesystem::create_directories(DataDir());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() + "/settings.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::ofstream(DataDir() + "/analytics.db").flush();  // a log made by a game killed at once
    const auto before = Files();

    for (const char* dump : kDumps) {
        ProgramRun r = Quillory({dump});
        if (std::string(dump) != "--dump-notifications") {
            EXPECT_EQ(r.exitCode, 0) << dump << ": " << r.err;
        }
        if (std::string(dump) == "--dump-save") {
            EXPECT_EQ(r.out, "{}\n");
        }
        if (std::string(dump) == "--dump-events") {
            EXPECT_EQ(r.out, "");
        }
    }
    EXPECT_TRUE(Files() == before) << "a dump changed the data folder";
}

TEST_F(DumpReadOnlyTest, DumpsOfAKilledGamesFolderShowWhatItSavedAndChangeNoFile) {
    const pid_t game = fork();
    if (game == 0) {
        const std::string dir = DataDir();
        execl(QUILLORY_BINARY, QUILLORY_BINARY, "--data-dir", dir.c_str(), "--headless",
              "--autoplay", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(game, 0);
    // Dumps made while the game plays see its saves as they come. The game is held still while
    // each dump reads, so it is killed before it gets far past the second level, however fast it
    // plays: until the menu's first purchase the gold is 100 a level won.
    int level = 0;
    for (int tries = 0; tries < 3000 && level < 2; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        kill(game, SIGSTOP);
        level = SavedLevel();
        if (level < 2) kill(game, SIGCONT);
    }
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_GE(level, 2) << "the game never won a level";
    ASSERT_TRUE(std::filesystem::exists(DataDir() + "/settings.db-wal"));

    const auto before = Files();
    ProgramRun save = Quillory({"--dump-save"});
    ProgramRun events = Quillory({"--dump-events"});
    ProgramRun notifications = Quillory({"--dump-notifications"});
    EXPECT_TRUE(Files() == before) << "a dump changed the data folder";

    ASSERT_EQ(save.exitCode, 0) << save.err;
    auto saved = nlohmann::json::parse(save.out);
    auto player = testsupport::StoredRecord(saved, "PlayerData");
    EXPECT_GE(player["level"], level);
    EXPECT_EQ(player["gold"], 100 * (player["level"].get<int>() - 1));
    ASSERT_EQ(events.exitCode, 0) << events.err;
    EXPECT_NE(events.out.find("\"name\":\"level_start_01\""), std::string::npos) << events.out;
    ASSERT_EQ(notifications.exitCode, 0) << notifications.err;
    EXPECT_EQ(notifications.OutLines().size(), 3u) << notifications.out;
}

}  // namespace
