// --autoplay with --levels through the real program, headless, from a fresh data folder: the
// levels played as a player would, the run ending on its own once the last one's Next led on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

using testsupport::ProgramRun;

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
    auto player = nlohmann::json::parse(save["PlayerData"].get<std::string>());
    EXPECT_EQ(player["level"], 4);
    EXPECT_EQ(player["gold"], 300);

    ProgramRun events = Run({"--dump-events"});
    ASSERT_EQ(events.exitCode, 0) << events.err;
    std::vector<std::string> flow;
    for (const std::string& line : events.OutLines()) {
        auto e = nlohmann::json::parse(line);
        const std::string name = e.value("name", "");
        if (name.rfind("level_start_", 0) == 0 || name.rfind("level_win_", 0) == 0 ||
            name == "popup_win_click_next")
            flow.push_back(name);
    }
    EXPECT_EQ(flow,
              (std::vector<std::string>{"level_start_01", "level_win_01", "popup_win_click_next",
                                        "level_start_02", "level_win_02", "popup_win_click_next",
                                        "level_start_03", "level_win_03", "popup_win_click_next"}))
        << events.out;
}

TEST_F(LevelsBinaryTest, LevelsTakesAPositiveCount) {
    for (const char* bad : {"0", "-1", "many"}) {
        ProgramRun run = Run({"--headless", "--levels", bad});
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_EQ(run.ErrLines(), 1) << run.err;
    }
}

}  // namespace
