// The daily reward and the shop's free gold through the real program, headless, on a set device
// clock: a player at level 7 who never claimed gets both from the menu on their own, nothing a
// minute short of a day later, and day 2 plus the shop gold again once the day is out.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device/clock.h"
#include "engine/settings/sqlite_settings.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/saved_dump.h"

namespace {

using testsupport::ProgramRun;

nlohmann::json ReadContent(const std::string& file) {
    std::ifstream in(std::string(QUILLORY_CONTENT_DIR) + file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

std::string ClockText(const engine::LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

class DailyShopBinaryTest : public ::testing::Test {
  protected:
    quillory_test::TempFolder folder;
    const nlohmann::json rewards = ReadContent("/rewards.json");
    const nlohmann::json buildings = ReadContent("/home/buildings.json");

    ProgramRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", folder.File("data")});
        return testsupport::RunQuillory(args, folder.Path().string());
    }

    nlohmann::json Dump() {
        ProgramRun dump = Run({"--dump-save"});
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        return nlohmann::json::parse(dump.out);
    }

    // Gold the save's building records and owned brushes have cost so far (the autoplay builds
    // on each menu visit and buys a brush once).
    int Spent(const nlohmann::json& save) const {
        int spent = 0;
        for (int brush : Player(save)["brushesId"].get<std::vector<int>>())
            spent += rewards["brushes"][brush]["cost"].get<int>();
        for (std::size_t c = 0; c < buildings["chapters"].size(); ++c) {
            const std::string key = "ChapterData_" + std::to_string(c);
            if (!save.contains(key)) continue;
            const auto chapter = nlohmann::json::parse(save[key].get<std::string>());
            for (const auto& entry : chapter["chapterBuilding"])
                for (int order : entry["orderIds"].get<std::vector<int>>())
                    spent += buildings["chapters"][c]["items"][entry["itemId"].get<int>()]
                                      ["goldPrices"][order]
                                          .get<int>();
        }
        return spent;
    }

    static nlohmann::json Player(const nlohmann::json& save) {
        return testsupport::StoredRecord(save, "PlayerData");
    }

    // A player at level 7 with no claim of either reward on record.
    void SeedLevelSevenNeverClaimed() {
        ProgramRun play =
            Run({"--headless", "--autoplay", "--levels", "6", "--clock", "2026-12-01 10:00:00"});
        ASSERT_EQ(play.exitCode, 0) << play.err;
        std::string error;
        auto store = engine::SqliteSettings::Open(folder.File("data/settings.db"), &error);
        ASSERT_TRUE(store) << error;
        store->DeleteKey("TimeDailyReward");
        store->DeleteKey("TimeGoldClaim");
        auto player = nlohmann::json::parse(store->GetString("PlayerData"));
        ASSERT_EQ(player["level"], 7) << player.dump();
        player["dailyRwdsCur"] = 0;
        store->SetString("PlayerData", player.dump());
        ASSERT_TRUE(store->Flush());
    }
};

TEST_F(DailyShopBinaryTest, ClaimsOncePerWholeDayFromTheMenu) {
    ASSERT_NO_FATAL_FAILURE(SeedLevelSevenNeverClaimed());
    nlohmann::json before = Dump();
    ASSERT_FALSE(before.contains("TimeDailyReward"));

    auto menuRun = [&](const std::string& clock) {
        ProgramRun r = Run({"--headless", "--autoplay", "--run-seconds", "20", "--clock", clock});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r;
    };
    // What the save should hold after a run: the balance before, what the run claimed, 100 for
    // each level won, less what the run built or bought.
    auto expectBalance = [&](const nlohmann::json& after, int claimed, const std::string& what) {
        const int won = Player(after)["level"].get<int>() - Player(before)["level"].get<int>();
        const int spentNow = Spent(after) - Spent(before);
        EXPECT_EQ(Player(after)["gold"].get<float>(),
                  Player(before)["gold"].get<float>() + float(claimed + 100 * won - spentNow))
            << what << ": " << Player(after).dump();
    };

    ProgramRun first = menuRun("2026-12-22 10:00:00");
    nlohmann::json save = Dump();
    ASSERT_TRUE(save.contains("TimeDailyReward")) << first.err;
    ASSERT_TRUE(save.contains("TimeGoldClaim")) << first.err;
    const auto daily = engine::ParseDateTime(save["TimeDailyReward"].get<std::string>());
    const auto shop = engine::ParseDateTime(save["TimeGoldClaim"].get<std::string>());
    ASSERT_TRUE(daily && shop) << save.dump();
    EXPECT_EQ(daily->day, 22);
    EXPECT_EQ(Player(save)["dailyRwdsCur"], 1);
    expectBalance(save, rewards["daily"][0]["gold"].get<int>() + rewards["shopFreeGold"].get<int>(),
                  "first claims");

    before = save;
    ProgramRun early = menuRun(ClockText(daily->AddSeconds(23 * 3600 + 59 * 60)));
    save = Dump();
    EXPECT_EQ(save["TimeDailyReward"], before["TimeDailyReward"]) << early.err;
    EXPECT_EQ(save["TimeGoldClaim"], before["TimeGoldClaim"]) << early.err;
    EXPECT_EQ(Player(save)["dailyRwdsCur"], 1);
    expectBalance(save, 0, "a minute short of a day");

    before = save;
    // Both waits are out from the later of the two claims on.
    const engine::LocalDateTime later = std::max(*daily, *shop);
    ProgramRun next = menuRun(ClockText(later.AddSeconds(24 * 3600)));
    save = Dump();
    EXPECT_NE(save["TimeDailyReward"], before["TimeDailyReward"]) << next.err;
    EXPECT_NE(save["TimeGoldClaim"], before["TimeGoldClaim"]) << next.err;
    EXPECT_EQ(Player(save)["dailyRwdsCur"], 2);
    expectBalance(save, rewards["daily"][1]["gold"].get<int>() + rewards["shopFreeGold"].get<int>(),
                  "day 2");
}

}  // namespace
