#include "sdk/desktop/desktop_analytics.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sdk/desktop/sqlite_db.h"
#include "tests/sdk/temp_dir.h"

namespace {

using sdk::desktop::DesktopAnalytics;

class DesktopAnalyticsTest : public testing::Test {
  protected:
    std::string Dump() const {
        std::ostringstream out;
        EXPECT_TRUE(sdk::desktop::DumpEvents(dbPath, out));
        return out.str();
    }

    std::int64_t RowsOnDisk() const {
        sdk::desktop::SqliteDb db;
        sdk::desktop::SqliteStatement count;
        if (!db.Open(dbPath, true) || !count.Prepare(db, "SELECT COUNT(*) FROM analytics_log") ||
            !count.StepRow()) {
            return -1;
        }
        return count.ColumnInt64(0);
    }

    sdktest::TempDir dir;
    std::filesystem::path dbPath = dir / "analytics.db";
    std::shared_ptr<sdk::CallbackQueue> queue = std::make_shared<sdk::CallbackQueue>();
};

TEST_F(DesktopAnalyticsTest, DumpKeepsEventOrderParameterOrderAndTypes) {
    DesktopAnalytics analytics(dbPath, queue);
    analytics.LogEvent("level_start_03", {});
    analytics.LogEvent("reward_streal", {{"level", 3}, {"in_video_streal_2", 150}, {"action", 4}});
    analytics.SetSignUpMethod("Google");
    analytics.SetUserProperty("level", "12");
    analytics.LogEvent(
        "ad_impression",
        {{"ad_platform", "DesktopDemo"}, {"value", 0.0125}, {"whole", 2.0}, {"currency", "USD"}});
    queue->Pump();

    EXPECT_EQ(Dump(),
              "{\"name\":\"level_start_03\",\"params\":{}}\n"
              "{\"name\":\"reward_streal\",\"params\":{\"level\":3,\"in_video_streal_2\":150,"
              "\"action\":4}}\n"
              "{\"user_property\":\"sign_up_method\",\"value\":\"Google\"}\n"
              "{\"user_property\":\"level\",\"value\":\"12\"}\n"
              "{\"name\":\"ad_impression\",\"params\":{\"ad_platform\":\"DesktopDemo\","
              "\"value\":0.0125,\"whole\":2.0,\"currency\":\"USD\"}}\n");
}

TEST_F(DesktopAnalyticsTest, AFramesEventsReachTheFileTogetherAtItsPump) {
    DesktopAnalytics analytics(dbPath, queue);
    for (int i = 0; i < 5; ++i) analytics.LogEvent("tap", {{"i", i}});
    EXPECT_EQ(RowsOnDisk(), 0);
    EXPECT_EQ(queue->Pending(), 1u);  // one write for the whole frame

    queue->Pump();
    EXPECT_EQ(RowsOnDisk(), 5);

    analytics.LogEvent("after", {});
    EXPECT_EQ(RowsOnDisk(), 5);
    analytics.Flush();
    EXPECT_EQ(RowsOnDisk(), 6);
}

TEST_F(DesktopAnalyticsTest, LogAppendsAcrossRunsAndTheLastFrameIsWrittenOnExit) {
    {
        DesktopAnalytics analytics(dbPath, queue);
        analytics.LogEvent("first_run", {});
        queue->Pump();
        analytics.LogEvent("unpumped", {});
    }
    {
        DesktopAnalytics analytics(dbPath, queue);
        analytics.LogEvent("second_run", {});
    }
    EXPECT_EQ(queue->Pending(), 0u);
    EXPECT_EQ(Dump(),
              "{\"name\":\"first_run\",\"params\":{}}\n"
              "{\"name\":\"unpumped\",\"params\":{}}\n"
              "{\"name\":\"second_run\",\"params\":{}}\n");
}

TEST_F(DesktopAnalyticsTest, TextIsKeptAsUtf8AndCollectionOffDropsEntries) {
    DesktopAnalytics analytics(dbPath, queue);
    analytics.LogEvent("note", {{"text", "caf\xc3\xa9 \xf0\x9f\x98\x8d \"q\" \\ \t\x01"}});
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("while_off", {});
    analytics.SetUserProperty("level", "1");
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("back_on", {});
    queue->Pump();
    EXPECT_EQ(Dump(),
              "{\"name\":\"note\",\"params\":{\"text\":\"caf\xc3\xa9 \xf0\x9f\x98\x8d "
              "\\\"q\\\" \\\\ \\t\\u0001\"}}\n"
              "{\"name\":\"back_on\",\"params\":{}}\n");
}

TEST_F(DesktopAnalyticsTest, InvalidUtf8FromACallerIsReplacedNotThrown) {
    DesktopAnalytics analytics(dbPath, queue);
    // A stray continuation byte, a cut-off sequence at the end, an encoded surrogate.
    analytics.LogEvent("bad", {{"text",
                                "a\x80"
                                "b\xed\xa0\x80"
                                "c\xe2\x82"}});
    queue->Pump();
    EXPECT_EQ(Dump(),
              "{\"name\":\"bad\",\"params\":{\"text\":\"a\xef\xbf\xbd"
              "b\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
              "c\xef\xbf\xbd\xef\xbf\xbd\"}}\n");
}

struct UnusableFile {
    const char* what;
    std::function<std::filesystem::path(const sdktest::TempDir&)> make;
};

TEST_F(DesktopAnalyticsTest, UnusableFileLogsOnceAndPlayGoesOn) {
    const UnusableFile cases[] = {
        {"folder that is a file",
         [](const sdktest::TempDir& d) { return d.Write("plain", "x") / "analytics.db"; }},
        {"not a database",
         [](const sdktest::TempDir& d) { return d.Write("junk.db", std::string(4096, 'j')); }},
    };
    for (const UnusableFile& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = c.make(dir);
        testing::internal::CaptureStderr();
        {
            DesktopAnalytics analytics(path, queue);
            EXPECT_FALSE(analytics.Writable());
            for (int frame = 0; frame < 3; ++frame) {
                analytics.LogEvent("level_start", {{"level", 1}});
                queue->Pump();
            }
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("ANALYTICS: cannot open", 0), 0u) << err;
        EXPECT_EQ(err.find("ANALYTICS:", 1), std::string::npos) << err;
        EXPECT_NE(err.find(path.string()), std::string::npos) << err;
    }
    // What was in the way is left as it was.
    std::ifstream junk(dir / "junk.db");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(junk), {}), std::string(4096, 'j'));
}

TEST_F(DesktopAnalyticsTest, WriteFailureMidRunLogsOnceAndKeepsWhatWasWritten) {
    DesktopAnalytics analytics(dbPath, queue);
    analytics.LogEvent("written", {});
    queue->Pump();
    {
        // Another connection makes every later insert fail, as a full disk would.
        sdk::desktop::SqliteDb other;
        ASSERT_TRUE(other.Open(dbPath, false));
        ASSERT_TRUE(
            other.Exec("CREATE TRIGGER full BEFORE INSERT ON analytics_log"
                       " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        analytics.LogEvent("lost", {});
        queue->Pump();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(analytics.Writable());
    EXPECT_EQ(err.rfind("ANALYTICS: cannot write", 0), 0u) << err;
    EXPECT_NE(err.find("disk full"), std::string::npos) << err;
    EXPECT_EQ(err.find("ANALYTICS:", 1), std::string::npos) << err;
    EXPECT_EQ(Dump(), "{\"name\":\"written\",\"params\":{}}\n");
}

TEST_F(DesktopAnalyticsTest, DumpOfAMissingLogFailsWithAMessage) {
    std::ostringstream out;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sdk::desktop::DumpEvents(dir / "none.db", out));
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("ANALYTICS: cannot read", 0), 0u);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "none.db"));
}

}  // namespace
