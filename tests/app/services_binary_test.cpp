// The telemetry services through the real program: reminders, remote values, analytics log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/callback_queue.h"
#include "sdk/desktop/desktop_analytics.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

using testsupport::ProgramRun;
using testsupport::Slurp;

// Every call starts a new process, and the data folder is all that carries over between them. A
// test therefore plays first and then reads the result back through the dump flags.
class ServicesBinaryTest : public ::testing::Test {
  protected:
    // Every argument is quoted for the shell; the paths are temp folders of ours.
    ProgramRun Quillory(std::vector<std::string> args) {
        // Put in front of the test's own arguments, so that playing and dumping use the same
        // folder.
        args.insert(args.begin(), {"--data-dir", DataDir()});
        return testsupport::RunQuillory(args, folder.Path().string());
    }

    // Starting from a given clock makes the reminders, which depend on date and hour, come out the
    // same on any day the tests run.
    ProgramRun Play(const std::string& clock, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless", "--clock", clock, "--run-seconds", "5"};
        args.insert(args.end(), more.begin(), more.end());
        return Quillory(args);
    }
    // EXPECT is used because ASSERT returns without a value, which a helper with a result cannot
    // do. Output that does not parse gives a discarded value instead of an exception.
    nlohmann::json Save() {
        ProgramRun dump = Quillory({"--dump-save"});
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        return nlohmann::json::parse(dump.out, nullptr, false);
    }
    std::vector<nlohmann::json> Notifications() {
        ProgramRun dump = Quillory({"--dump-notifications"});
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        std::vector<nlohmann::json> pending;
        // One JSON object a line. A line that does not parse throws here, which fails the test.
        for (const std::string& line : dump.OutLines())
            pending.push_back(nlohmann::json::parse(line));
        return pending;
    }
    // The file name is fixed, so a second call within a test overwrites the first file. The
    // returned path goes straight after --remote-config.
    std::string RemoteConfig(const std::string& json) {
        const std::string path = folder.File("remote.json");
        std::ofstream(path) << json;
        return path;
    }
    std::string DataDir() const { return folder.File("data"); }

    quillory_test::TempFolder folder;
};

TEST_F(ServicesBinaryTest, FirstRunOfTheDaySchedulesThreeRemindersAndASecondRunClearsThem) {
    ProgramRun first = Play("2026-12-22 08:30:00");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<nlohmann::json> pending = Notifications();
    ASSERT_EQ(pending.size(), 3u);
    // Ordered by fire time, all three later on the day of the 08:30 start. The number in a channel
    // name is not always its hour: makeup_id_8 fires at 19:00.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"makeup_id_10", "2026-12-22 10:00:00"},
        {"makeup_id_13", "2026-12-22 13:00:00"},
        {"makeup_id_8", "2026-12-22 19:00:00"},
    };
    for (std::size_t i = 0; i < pending.size(); ++i) {
        EXPECT_EQ(pending[i]["channel"], expected[i].first);
        EXPECT_EQ(pending[i]["fire_time"], expected[i].second);
        EXPECT_EQ(pending[i]["title"], "Quillory");
        EXPECT_EQ(pending[i]["icon"], "app_icon");
        // 86400 seconds are 24 hours, so each reminder comes back daily at its hour.
        EXPECT_EQ(pending[i]["repeat_seconds"], 86400);
    }
    EXPECT_EQ(pending[0]["text"],
              "Unlock more players, purchase stickers for a better experience! "
              "\xF0\x9F\x92\x8B\xF0\x9F\x92\x8B\xF0\x9F\x92\x8B");
    // The stored value equals the day of the month on the clock, the 22nd. The key is spelled as
    // the program stores it, so correcting it here would look up a different key.
    EXPECT_EQ(Save()["notificaiton"], 22);

    // Later on the same day: this start removes the three pending reminders and schedules no new
    // ones.
    ProgramRun second = Play("2026-12-22 17:45:10");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(ServicesBinaryTest, RemoteConfigFileValuesAreStoredWithOptionLogic) {
    ProgramRun run =
        Play("2026-12-22 08:30:00",
             {"--remote-config",
              RemoteConfig(R"({"InternetOn":1,"StarCollect":"3,4","CMPConsentReward":2})")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json save = Save();
    // OptionLogic is not in the file. The program stores it along with the fetched values, so it
    // shows that the fetch was completed.
    EXPECT_EQ(save["OptionLogic"], 1);
    EXPECT_EQ(save["InternetOn"], 1);
    EXPECT_EQ(save["StarCollect"], "3,4");
    EXPECT_EQ(save["CMPConsentReward"], 2);
}

TEST_F(ServicesBinaryTest, OfflineRunStoresNoRemoteValues) {
    // The file is given here too, so only --offline can be the reason that its value is not
    // stored.
    ProgramRun run = Play("2026-12-22 08:30:00",
                          {"--offline", "--remote-config", RemoteConfig(R"({"InternetOn":1})")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.ErrLinesStartingWith("REMOTE: offline"), 1) << run.err;
    nlohmann::json save = Save();
    EXPECT_FALSE(save.contains("OptionLogic")) << save.dump();
    EXPECT_FALSE(save.contains("InternetOn")) << save.dump();
    EXPECT_EQ(save["notificaiton"], 22) << "the rest of the game went on";
}

TEST_F(ServicesBinaryTest, UnwritableAnalyticsFileCostsOneLineAndPlayGoesOn) {
    // A folder in the place of the log file makes opening it fail, even for a user whom file
    // permissions would not stop.
    std::filesystem::create_directories(folder.File("data/analytics.db"));
    ProgramRun run =
        Play("2026-12-22 08:30:00", {"--remote-config", RemoteConfig(R"({"InternetOn":1})")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.ErrLinesStartingWith("ANALYTICS:"), 1) << run.err;
    EXPECT_EQ(Save()["OptionLogic"], 1);
    EXPECT_EQ(Notifications().size(), 3u);

    ProgramRun dump = Quillory({"--dump-events"});
    // Play can do without the log and exits with 0, but a dump of the log has nothing else to do,
    // so here the same failure gives exit code 1.
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_EQ(dump.ErrLinesStartingWith("ANALYTICS:"), 1) << dump.err;
}

TEST_F(ServicesBinaryTest, DumpEventsPrintsTheLogAsJsonLinesInOrder) {
    {
        // The block destroys the log before the program opens the same file, so both entries have
        // to be in it by then.
        auto queue = std::make_shared<sdk::CallbackQueue>();
        std::filesystem::create_directories(DataDir());
        sdk::desktop::DesktopAnalytics log(folder.File("data/analytics.db"), queue);
        log.LogEvent("draw_win", {{"level", std::int64_t{3}}, {"in_win", std::int64_t{100}}});
        log.SetUserProperty("level", "3");
    }
    ProgramRun dump = Quillory({"--dump-events"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    ASSERT_EQ(dump.OutLines().size(), 2u) << dump.out;
    // Parameters keep the order they were logged in, level before in_win. Sorting would swap them,
    // hence the ordered type.
    EXPECT_EQ(nlohmann::ordered_json::parse(dump.OutLines()[0]).dump(),
              R"({"name":"draw_win","params":{"level":3,"in_win":100}})");
    EXPECT_EQ(nlohmann::json::parse(dump.OutLines()[1])["user_property"], "level");
}

TEST_F(ServicesBinaryTest, ClockMustBeALocalTimeInItsOneForm) {
    // The first three have the wrong shape. The next three have the right shape but name no real
    // time: month 13, 30 February, which only a calendar check can catch, and hour 24. The last is
    // empty.
    for (const char* bad :
         {"2026-12-22", "2026-12-22T08:30:00", "12/22/2026 8:30:00 AM", "2026-13-01 00:00:00",
          "2026-02-30 10:00:00", "2026-12-22 24:00:00", ""}) {
        ProgramRun r = Quillory({"--headless", "--clock", bad, "--run-seconds", "1"});
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_EQ(ProgramRun::Lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find("--clock"), std::string::npos) << r.err;
    }
}

}  // namespace
