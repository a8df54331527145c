// The meta game through the real program, headless, from a fresh data folder: the autoplay
// follows the menu tutorial on the first menu visit and builds again on the next one.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

using testsupport::ProgramRun;

nlohmann::json ReadContent(const std::string& file = "/home/buildings.json") {
    std::ifstream in(std::string(QUILLORY_CONTENT_DIR) + file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

TEST(BuildingBinaryTest, TheTutorialBuildsBothVariantsAndALaterVisitBuildsMore) {
    quillory_test::TempFolder folder;
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", folder.File("data")});
        return testsupport::RunQuillory(args, folder.Path().string());
    };
    constexpr int kWins = 5;
    ProgramRun play = run({"--headless", "--autoplay", "--levels", std::to_string(kWins)});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    EXPECT_EQ(play.ErrLinesStartingWith("AUTOPLAY: menu: tapping the tutorial's"), 6) << play.err;
    EXPECT_GE(play.ErrLinesStartingWith("AUTOPLAY: menu: tapping Build"), 1) << play.err;

    ProgramRun dump = run({"--dump-save"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto save = nlohmann::json::parse(dump.out);
    EXPECT_EQ(save["TutMenu"], 1);
    auto chapter = nlohmann::json::parse(save["ChapterData_0"].get<std::string>());
    auto player = nlohmann::json::parse(save["PlayerData"].get<std::string>());

    const nlohmann::json content = ReadContent();
    int owned = 0, spent = 0;
    bool tutorialItemDone = false;
    for (const auto& entry : chapter["chapterBuilding"]) {
        const int item = entry["itemId"];
        const auto orders = entry["orderIds"].get<std::vector<int>>();
        owned += int(orders.size());
        for (int order : orders)
            spent += content["chapters"][0]["items"][item]["goldPrices"][order].get<int>();
        if (item == 0) tutorialItemDone = orders == std::vector<int>{0, 1};
    }
    EXPECT_TRUE(tutorialItemDone) << chapter.dump();
    EXPECT_GE(owned, 3) << chapter.dump();  // at least one build after the tutorial's two
    EXPECT_EQ(chapter["star"], owned);
    // Every win paid 100, the menu's daily reward and free gold autoplay claimed paid theirs, and
    // nothing else took gold but the builds.
    const nlohmann::json rewards = ReadContent("/rewards.json");
    int claimed = 0;
    for (int day = 0; day < player["dailyRwdsCur"].get<int>(); ++day)
        claimed += rewards["daily"][day]["gold"].get<int>();
    if (save.contains("TimeGoldClaim")) claimed += rewards["shopFreeGold"].get<int>();
    EXPECT_EQ(player["gold"].get<float>(), float(100 * kWins + claimed - spent)) << player.dump();
}

}  // namespace
