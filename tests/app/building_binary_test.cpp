// The meta game through the real program, headless, from a fresh data folder: the autoplay
// follows the menu tutorial on the first menu visit and builds again on later ones (through the
// chooser's advert when it takes adverts), and its gold report agrees with the save.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/saved_dump.h"

namespace {

using testsupport::ProgramRun;

nlohmann::json ReadContent(const std::string& file = "/home/buildings.json") {
    std::ifstream in(std::string(QUILLORY_CONTENT_DIR) + file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

struct GoldReport {
    int level = 0, gold = 0, credits = 0, debits = 0, builds = 0, stars = 0;
};

// The figures of the last "AUTOPLAY: after level" line, and how many such lines there were.
GoldReport LastReport(const ProgramRun& run, int* lines) {
    GoldReport report;
    *lines = 0;
    for (const std::string& line : ProgramRun::Lines(run.err)) {
        GoldReport r;
        if (std::sscanf(line.c_str(),
                        "AUTOPLAY: after level %d: gold %d (credits %d, debits %d), builds %d, "
                        "stars %d",
                        &r.level, &r.gold, &r.credits, &r.debits, &r.builds, &r.stars) == 6) {
            report = r;
            ++*lines;
        }
    }
    return report;
}

// The program with `args` on the data folder of `folder`.
ProgramRun RunIn(const quillory_test::TempFolder& folder, std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", folder.File("data")});
    return testsupport::RunQuillory(args, folder.Path().string());
}

TEST(BuildingBinaryTest, TheTutorialBuildsBothVariantsAndALaterVisitBuildsMore) {
    quillory_test::TempFolder folder;
    auto run = [&](const std::vector<std::string>& args) { return RunIn(folder, args); };
    constexpr int kWins = 12;
    ProgramRun play = run({"--headless", "--autoplay", "--levels", std::to_string(kWins)});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    EXPECT_EQ(play.ErrLinesStartingWith("AUTOPLAY: menu: tapping the tutorial's"), 6) << play.err;
    EXPECT_GE(play.ErrLinesStartingWith("AUTOPLAY: menu: tapping Build"), 1) << play.err;
    EXPECT_EQ(play.ErrLinesStartingWith("AUTOPLAY: menu: tapping the x2"), 0) << play.err;
    EXPECT_EQ(play.ErrLinesStartingWith("AUTOPLAY: menu: tapping the advert build"), 0) << play.err;
    int reports = 0;
    const GoldReport last = LastReport(play, &reports);
    EXPECT_EQ(reports, kWins) << play.err;
    EXPECT_EQ(last.level, kWins);

    ProgramRun dump = run({"--dump-save"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto save = nlohmann::json::parse(dump.out);
    EXPECT_EQ(save["TutMenu"], 1);
    auto chapterData = [&](int c) {
        return testsupport::StoredRecord(save, "ChapterData_" + std::to_string(c));
    };
    auto player = testsupport::StoredRecord(save, "PlayerData");

    // The builds of every chapter with buildings, their costs, and the chapters' stars.
    const nlohmann::json content = ReadContent();
    int owned = 0, spent = 0, stars = 0;
    bool tutorialItemDone = false;
    for (int c = 0; c < int(content["chapters"].size()); ++c) {
        if (!save.contains("ChapterData_" + std::to_string(c))) continue;  // not reached yet
        const nlohmann::json chapter = chapterData(c);
        int variants = 0;
        for (const auto& entry : chapter["chapterBuilding"]) {
            const int item = entry["itemId"];
            const auto orders = entry["orderIds"].get<std::vector<int>>();
            variants += int(orders.size());
            for (int order : orders)
                spent += content["chapters"][c]["items"][item]["goldPrices"][order].get<int>();
            if (c == 0 && item == 0) tutorialItemDone = orders == std::vector<int>{0, 1};
        }
        EXPECT_EQ(chapter["star"], variants) << chapter.dump();
        owned += variants;
        stars += chapter["star"].get<int>();
    }
    EXPECT_TRUE(tutorialItemDone) << chapterData(0).dump();
    EXPECT_GE(owned, 3);  // at least one build after the tutorial's two
    // The wins (and any finished jigsaw) paid what the report calls credits; only the builds
    // took gold; the report's last line says the same as the save.
    EXPECT_GE(last.credits, 100 * kWins);
    EXPECT_EQ(last.debits, spent);
    EXPECT_EQ(last.gold, last.credits - last.debits);
    EXPECT_EQ(float(last.gold), player["gold"].get<float>()) << player.dump();
    EXPECT_EQ(last.builds, owned);
    EXPECT_EQ(last.stars, stars);
}

// Taking adverts, a visit whose gold is short of the suggested item builds it through the
// chooser's advert: the demo advert pays, the build is saved with its star, and it costs no gold.
TEST(BuildingBinaryTest, TakingAdvertsBuildsThroughTheAdvertWhenTheGoldIsShort) {
    quillory_test::TempFolder folder;
    auto run = [&](const std::vector<std::string>& args) { return RunIn(folder, args); };
    constexpr int kWins = 7;
    ProgramRun play =
        run({"--headless", "--autoplay", "--autoplay-adverts", "--levels", std::to_string(kWins)});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    const int advertTaps = play.ErrLinesStartingWith("AUTOPLAY: menu: tapping the advert build");
    EXPECT_GE(advertTaps, 1) << play.err;
    int reports = 0;
    const GoldReport last = LastReport(play, &reports);
    EXPECT_EQ(reports, kWins) << play.err;

    // Every variant owned was built with gold (its "building" event carries the cost) or through
    // an advert that granted its reward; only the gold builds (and a brush) were debited.
    ProgramRun events = run({"--dump-events"});
    ASSERT_EQ(events.exitCode, 0) << events.err;
    int goldBuilds = 0, goldSpent = 0, goldDone = 0, granted = 0, offered = 0, done = 0, fails = 0;
    for (const std::string& line : events.OutLines()) {
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded()) continue;
        const auto& params = e["params"];
        if (e["name"] == "building" && params["action"] == 1) {
            ++goldBuilds;
            goldSpent += params["out_building"].get<int>();
        }
        if (e["name"] == "reward_building") {
            granted += params["action"] == 4;
            offered += params["action"] == 2;
        }
        goldDone += e["name"] == "building_gold_done";
        done += e["name"] == "reward_building_done";
        fails += e["name"] == "reward_building_fail";
    }
    EXPECT_EQ(offered, advertTaps) << events.out;
    EXPECT_GE(granted, 1) << events.out;
    EXPECT_EQ(done, granted);
    EXPECT_EQ(granted + fails, advertTaps);
    EXPECT_EQ(goldDone, goldBuilds);  // an advert build logs none of the gold build's events

    ProgramRun dump = run({"--dump-save"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto save = nlohmann::json::parse(dump.out);
    auto player = testsupport::StoredRecord(save, "PlayerData");
    int owned = 0, stars = 0;
    for (int c = 0; save.contains("ChapterData_" + std::to_string(c)); ++c) {
        auto chapter =
            nlohmann::json::parse(save["ChapterData_" + std::to_string(c)].get<std::string>());
        for (const auto& entry : chapter["chapterBuilding"]) owned += int(entry["orderIds"].size());
        stars += chapter["star"].get<int>();
    }
    EXPECT_EQ(owned, goldBuilds + granted);
    EXPECT_EQ(stars, owned);
    EXPECT_EQ(last.builds, owned);
    int brushes = 0;
    const nlohmann::json rewards = ReadContent("/rewards.json");
    for (int id : player.value("brushesId", std::vector<int>{}))
        brushes += rewards["brushes"][id]["cost"].get<int>();
    EXPECT_EQ(last.debits, goldSpent + brushes);
    EXPECT_EQ(last.gold, last.credits - last.debits);
    EXPECT_EQ(float(last.gold), player["gold"].get<float>()) << player.dump();
}

}  // namespace
