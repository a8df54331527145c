// --autoplay with --levels through the real program, headless, from a fresh data folder: the
// levels played as a player would, the run ending on its own once the last one's Next led on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/saved_dump.h"
#include "tools/level_tool/level_check.h"

namespace {

using testsupport::EventNames;
using testsupport::ProgramRun;
using testsupport::StoredRecord;

class LevelsBinaryTest : public ::testing::Test {
  protected:
    ProgramRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", folder.File("data")});
        return testsupport::RunQuillory(args, folder.Path().string());
    }
    quillory_test::TempFolder folder;
};

TEST_F(LevelsBinaryTest, AutoplayOfThreeLevelsSavesLevelFourAndTheirGoldAndLogsThemInOrder) {
    // No --run-seconds: the run ends by itself.
    ProgramRun run = Run({"--headless", "--autoplay", "--levels", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.ErrLinesStartingWith("AUTOPLAY: playing level"), 3) << run.err;

    ProgramRun dump = Run({"--dump-save"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto save = nlohmann::json::parse(dump.out);
    ASSERT_TRUE(save["PlayerData"].is_string()) << dump.out;
    auto player = StoredRecord(save, "PlayerData");
    EXPECT_EQ(player["level"], 4);
    EXPECT_EQ(player["gold"], 300);

    ProgramRun events = Run({"--dump-events"});
    ASSERT_EQ(events.exitCode, 0) << events.err;
    const std::vector<std::string> flow = EventNames(events, [](const std::string& name) {
        return name.rfind("level_start_", 0) == 0 || name.rfind("level_win_", 0) == 0 ||
               name == "popup_win_click_next";
    });
    EXPECT_EQ(flow,
              (std::vector<std::string>{"level_start_01", "level_win_01", "popup_win_click_next",
                                        "level_start_02", "level_win_02", "popup_win_click_next",
                                        "level_start_03", "level_win_03", "popup_win_click_next"}))
        << events.out;
}

// From level 4 on, Next leads to the menu, and the menu's Play to the next level. The menu's first
// visit plays the world-map intro, which starts the building tutorial and logs the option.
TEST_F(LevelsBinaryTest, AutoplayOfFiveLevelsGoesThroughTheMenuAfterTheThirdAndFourth) {
    ProgramRun run = Run({"--headless", "--autoplay", "--levels", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> steps;
    // On the first visit the building tutorial ends on the play button it lifts.
    for (const std::string& line : ProgramRun::Lines(run.err))
        if (line.rfind("AUTOPLAY: playing level", 0) == 0 || line == "AUTOPLAY: menu: tapping Play")
            steps.push_back(line.substr(0, line.find(" (")));
        else if (line == "AUTOPLAY: menu: tapping the tutorial's ButtonPlay")
            steps.push_back("AUTOPLAY: menu: tapping Play");
    EXPECT_EQ(steps,
              (std::vector<std::string>{"AUTOPLAY: playing level 1", "AUTOPLAY: playing level 2",
                                        "AUTOPLAY: playing level 3", "AUTOPLAY: menu: tapping Play",
                                        "AUTOPLAY: playing level 4", "AUTOPLAY: menu: tapping Play",
                                        "AUTOPLAY: playing level 5"}))
        << run.err;

    ProgramRun dump = Run({"--dump-save"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto save = nlohmann::json::parse(dump.out);
    EXPECT_EQ(StoredRecord(save, "PlayerData")["level"], 6);

    ProgramRun events = Run({"--dump-events"});
    ASSERT_EQ(events.exitCode, 0) << events.err;
    const std::vector<std::string> flow = EventNames(events, [](const std::string& name) {
        return name.rfind("level_start_", 0) == 0 || name == "popup_win_click_next" ||
               name == "claim_skin_collection" || name == "event_option_logic";
    });
    EXPECT_EQ(flow, (std::vector<std::string>{
                        "level_start_01", "popup_win_click_next", "level_start_02",
                        "popup_win_click_next", "level_start_03", "popup_win_click_next",
                        "claim_skin_collection", "event_option_logic", "level_start_04",
                        "popup_win_click_next", "level_start_05", "popup_win_click_next"}))
        << events.out;
}

// Every level played in a row, the camera introduction of level 7 included, leads past the last.
TEST_F(LevelsBinaryTest, AutoplayOfEveryLevelReachesTheOneAfterTheLast) {
    std::string error;
    const auto chapters = leveltool::ReadChapterLevels(&error);
    ASSERT_TRUE(chapters) << error;
    const int last = chapters->last;
    ProgramRun run = Run({"--headless", "--autoplay", "--levels", std::to_string(last)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.ErrLinesStartingWith("AUTOPLAY: playing level"), last);

    ProgramRun dump = Run({"--dump-save"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto save = nlohmann::json::parse(dump.out);
    EXPECT_EQ(StoredRecord(save, "PlayerData")["level"], last + 1);
}

TEST_F(LevelsBinaryTest, LevelsTakesAPositiveCount) {
    for (const char* bad : {"0", "-1", "many"}) {
        ProgramRun run = Run({"--headless", "--levels", bad});
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_EQ(run.ErrLines(), 1) << run.err;
    }
}

}  // namespace
