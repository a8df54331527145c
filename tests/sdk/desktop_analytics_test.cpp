/*
 * Drives the desktop analytics log end to end: entries go in through DesktopAnalytics, sit in
 * memory until the shared CallbackQueue is pumped, and are read back from the SQLite file either
 * as dumped JSON lines or as a row count. The tests pin down when a write happens (at a pump, at
 * Flush, at destruction), what order and types survive it, and how the log behaves when the file
 * can't be opened, refuses writes for a while or holds unreadable data. Messages on stderr are
 * part of the checked behaviour, so several tests capture it around the calls under test.
 */
#include "sdk/desktop/desktop_analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "sdk/desktop/sqlite_db.h"
#include "tests/sdk/temp_dir.h"
#include "tests/support/program_run.h"

namespace {

using sdk::desktop::DesktopAnalytics;

class DesktopAnalyticsTest : public testing::Test {
  protected:
    // Goes through DumpEvents, which reads the file and not the logger, so only what has reached
    // the disk shows up. The EXPECT inside also makes a failed dump fail the calling test.
    std::string Dump() const {
        std::ostringstream out;
        EXPECT_TRUE(sdk::desktop::DumpEvents(dbPath, out));
        return out.str();
    }

    std::int64_t RowsOnDisk() const {
        // The statement is declared after the connection and so destroyed before it, as a prepared
        // statement must not outlive its database.
        sdk::desktop::SqliteDb db;
        sdk::desktop::SqliteStatement count;
        if (!db.Open(dbPath, true) || !count.Prepare(db, "SELECT COUNT(*) FROM analytics_log") ||
            !count.StepRow()) {
            // No count can be -1, so a file that couldn't be read isn't mistaken for an empty log,
            // which gives 0.
            return -1;
        }
        return count.ColumnInt64(0);
    }

    sdktest::TempDir dir;
    // Built from dir, so it has to stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path dbPath = dir / "analytics.db";
    std::shared_ptr<sdk::CallbackQueue> queue = std::make_shared<sdk::CallbackQueue>();
};

// Parameters must come back in the order given, not sorted by key: "level", "in_video_streal_2",
// "action" would change places if they went through a sorted map. User properties share one
// sequence with the events.
TEST_F(DesktopAnalyticsTest, DumpKeepsEventOrderParameterOrderAndTypes) {
    DesktopAnalytics analytics(dbPath, queue);
    analytics.LogEvent("level_start_03", {});
    analytics.LogEvent("reward_streal", {{"level", 3}, {"in_video_streal_2", 150}, {"action", 4}});
    analytics.SetSignUpMethod("Google");
    analytics.SetUserProperty("level", "12");
    // The whole-valued double 2.0 must print as 2.0 while the integer 3 above prints as 3, so the
    // stored form has to keep the two number types apart.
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

// Logging only fills memory. Five events leave 0 rows and a single queued callback, and one pump
// turns them into 5 rows.
TEST_F(DesktopAnalyticsTest, AFramesEventsReachTheFileTogetherAtItsPump) {
    DesktopAnalytics analytics(dbPath, queue);
    for (int i = 0; i < 5; ++i) analytics.LogEvent("tap", {{"i", i}});
    EXPECT_EQ(RowsOnDisk(), 0);
    EXPECT_EQ(queue->Pending(), 1u);  // one write for the whole frame

    queue->Pump();
    EXPECT_EQ(RowsOnDisk(), 5);

    // The sixth event stays off the disk until Flush, which writes it without a pump, so the count
    // goes from 5 to 6.
    analytics.LogEvent("after", {});
    EXPECT_EQ(RowsOnDisk(), 5);
    analytics.Flush();
    EXPECT_EQ(RowsOnDisk(), 6);
}

// Each scope stands for one run of the game. "unpumped" and "second_run" never see a pump after
// they are logged, so only the destructor can have written them.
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
    // The queue outlives both loggers. A callback left in it would run after its logger was gone,
    // so destruction must leave nothing pending.
    EXPECT_EQ(queue->Pending(), 0u);
    EXPECT_EQ(Dump(),
              "{\"name\":\"first_run\",\"params\":{}}\n"
              "{\"name\":\"unpumped\",\"params\":{}}\n"
              "{\"name\":\"second_run\",\"params\":{}}\n");
}

TEST_F(DesktopAnalyticsTest, TextIsKeptAsUtf8AndCollectionOffDropsEntries) {
    DesktopAnalytics analytics(dbPath, queue);
    analytics.LogEvent("note", {{"text", "caf\xc3\xa9 \xf0\x9f\x98\x8d \"q\" \\ \t\x01"}});
    // "note" is still waiting in memory here. Turning collection off drops what is logged from now
    // on, both events and user properties, but not what was logged earlier.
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
    // The literals below are split because a hex escape takes in as many hex digits as follow:
    // "\x80b" would be read as one escape, since b is a hex digit.
    DesktopAnalytics analytics(dbPath, queue);
    // A stray continuation byte, a cut-off sequence at the end, an encoded surrogate.
    analytics.LogEvent("bad", {{"text",
                                "a\x80"
                                "b\xed\xa0\x80"
                                "c\xe2\x82"}});
    queue->Pump();
    // Each offending byte becomes its own U+FFFD (ef bf bd): one after a, three for the
    // surrogate's ed a0 80 after b, two for the cut-off e2 82 after c. The letters between them
    // survive.
    EXPECT_EQ(Dump(),
              "{\"name\":\"bad\",\"params\":{\"text\":\"a\xef\xbf\xbd"
              "b\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
              "c\xef\xbf\xbd\xef\xbf\xbd\"}}\n");
}

struct UnusableFile {
    const char* what;
    // Puts the obstacle into the test's folder and returns the path the logger is to open.
    std::function<std::filesystem::path(const sdktest::TempDir&)> make;
};

TEST_F(DesktopAnalyticsTest, UnusableFileLogsOnceAndPlayGoesOn) {
    // The first path can't be created because its parent is a regular file. The second exists, but
    // its 4096 bytes lack the SQLite header.
    const UnusableFile cases[] = {
        {"folder that is a file",
         [](const sdktest::TempDir& d) { return d.Write("plain", "x") / "analytics.db"; }},
        {"not a database",
         [](const sdktest::TempDir& d) { return d.Write("junk.db", std::string(4096, 'j')); }},
    };
    for (const UnusableFile& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = c.make(dir);
        // Captured before the logger exists, because the failure is reported while opening. The
        // capture also spans three frames and the destructor, each of which could repeat the
        // message.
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
        // rfind with position 0 is a starts-with test. The search from index 1 on the next line
        // then finds any second message, so the two together mean exactly one.
        EXPECT_EQ(err.rfind("ANALYTICS: cannot open", 0), 0u) << err;
        EXPECT_EQ(err.find("ANALYTICS:", 1), std::string::npos) << err;
        EXPECT_NE(err.find(path.string()), std::string::npos) << err;
    }
    // What was in the way is left as it was.
    std::ifstream junk(dir / "junk.db");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(junk), {}), std::string(4096, 'j'));
}

// How another program can refuse the log's writes for a while: the refusal starts when made and
// ends when the returned function runs.
struct Refusal {
    const char* what;
    // SQLite's own wording for the failure, which must reach the user in the log's message.
    const char* reason;  // in the logged line
    std::function<std::function<void()>(const std::filesystem::path&)> start;
};

TEST_F(DesktopAnalyticsTest, RefusedWritesAreKeptAndWrittenInOrderOnceTheFileTakesThemAgain) {
    const Refusal refusals[] = {
        {"a full disk", "disk full",
         [](const std::filesystem::path& db) -> std::function<void()> {
             // Another connection makes every insert fail, as a full disk would.
             auto other = std::make_shared<sdk::desktop::SqliteDb>();
             EXPECT_TRUE(other->Open(db, false));
             EXPECT_TRUE(
                 other->Exec("CREATE TRIGGER full BEFORE INSERT ON analytics_log"
                             " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
             // The returned function shares ownership of the second connection, which therefore
             // stays open after this lambda returns and until the function itself is destroyed.
             return [other] { EXPECT_TRUE(other->Exec("DROP TRIGGER full")); };
         }},
        {"a lock held by another program", "locked",
         [](const std::filesystem::path& db) -> std::function<void()> {
             auto other = std::make_shared<sdk::desktop::SqliteDb>();
             EXPECT_TRUE(other->Open(db, false));
             // Takes SQLite's write lock at once, without changing anything. Other connections can
             // still read but not write until the COMMIT below.
             EXPECT_TRUE(other->Exec("BEGIN IMMEDIATE"));
             return [other] { EXPECT_TRUE(other->Exec("COMMIT")); };
         }},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // Both cases use the same path, so the second has to start from a fresh log or the rows of
        // the first would appear in its dump.
        std::filesystem::remove(dbPath);
        DesktopAnalytics analytics(dbPath, queue);
        analytics.LogEvent("before", {});
        // Writes "before" ahead of the refusal, so it isn't among the entries that wait: the count
        // below is 100, not 101.
        queue->Pump();
        std::function<void()> end = refusal.start(dbPath);
        testing::internal::CaptureStderr();
        for (int frame = 0; frame < 100; ++frame) {
            analytics.LogEvent("during", {{"frame", frame}});
            queue->Pump();
        }
        EXPECT_TRUE(analytics.WriteFailing());
        EXPECT_EQ(analytics.Waiting(), 100u);
        end();
        // The bound of 1000 makes a log that never recovers fail the test rather than hang it.
        // When writing does recover, frames holds the number of pumps it took.
        int frames = 0;
        while (analytics.WriteFailing() && frames++ < 1000) queue->Pump();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(analytics.Writable());
        // The logger may let frames pass between attempts, so recovery needn't come at the first
        // pump, but the gap must stay within kMaxRetryFrames.
        EXPECT_LE(frames, DesktopAnalytics::kMaxRetryFrames + 1);
        // A hundred failing frames may produce one line between them; the second line is the
        // notice that writing works again.
        ASSERT_EQ(testsupport::ProgramRun::Lines(err).size(), 2u) << err;
        EXPECT_EQ(err.rfind("ANALYTICS: cannot write " + testing::PrintToString(dbPath), 0), 0u)
            << err;
        EXPECT_NE(err.find(refusal.reason), std::string::npos) << err;
        EXPECT_NE(err.find("ANALYTICS: writing " + testing::PrintToString(dbPath) +
                           " works again; 100 kept entries written"),
                  std::string::npos)
            << err;
        // The kept entries must follow "before" as frames 0 to 99, with none lost, repeated or out
        // of order.
        std::string expected = "{\"name\":\"before\",\"params\":{}}\n";
        for (int frame = 0; frame < 100; ++frame)
            expected +=
                "{\"name\":\"during\",\"params\":{\"frame\":" + std::to_string(frame) + "}}\n";
        EXPECT_EQ(Dump(), expected);
    }
}

TEST_F(DesktopAnalyticsTest, DumpOfALogAKilledGameLeftReadsItWithoutChangingAFile) {
    {
        DesktopAnalytics analytics(dbPath, queue);
        analytics.LogEvent("saved", {});
        queue->Pump();
        // The game is killed: its connection is never closed, so the log stays in the WAL.
        std::filesystem::copy(dbPath, dir / "killed.db");
        // The WAL and its index are copied while the connection is still open. A clean close would
        // fold the WAL into the database and delete it, and the killed state would be lost.
        std::filesystem::copy(dbPath.string() + "-wal", dir / "killed.db-wal");
        std::filesystem::copy(dbPath.string() + "-shm", dir / "killed.db-shm");
    }
    // Maps each file name in the folder to its bytes, so comparing two snapshots shows a file that
    // was added, removed or altered.
    auto files = [this] {
        std::map<std::string, std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            all[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
        }
        return all;
    };
    std::filesystem::remove(dbPath);
    const auto before = files();
    std::ostringstream out;
    EXPECT_TRUE(sdk::desktop::DumpEvents(dir / "killed.db", out));
    EXPECT_EQ(out.str(), "{\"name\":\"saved\",\"params\":{}}\n");
    // Compared inside EXPECT_TRUE, so a failure prints this message and not the binary contents of
    // the files.
    EXPECT_TRUE(files() == before) << "the dump changed a file";

    // A game killed before it laid out its log leaves an empty file: an empty log.
    std::ofstream(dir / "empty.db").flush();
    std::ostringstream empty;
    EXPECT_TRUE(sdk::desktop::DumpEvents(dir / "empty.db", empty));
    EXPECT_EQ(empty.str(), "");
}

// Parameters nested this deep overflowed the stack when the dump copied and printed them.
TEST_F(DesktopAnalyticsTest, DeeplyNestedParametersAreUnreadableNotACrash) {
    DesktopAnalytics analytics(dbPath, queue);
    // The line break in the name is there to check that neither the dump nor the message prints it
    // raw.
    analytics.LogEvent("deep\nANALYTICS: ok", {});
    queue->Pump();
    {
        // A second connection overwrites the stored parameters directly, as LogEvent takes a flat
        // list. The braces close it before the dump reads the file.
        sdk::desktop::SqliteDb other;
        ASSERT_TRUE(other.Open(dbPath, false));
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        ASSERT_TRUE(
            other.Exec(("UPDATE analytics_log SET value = '[[\"level\", " + deep + "]]'").c_str()));
    }
    testing::internal::CaptureStderr();
    // The entry isn't lost: its name is printed with an empty parameter object, and the dump as a
    // whole still succeeds.
    EXPECT_EQ(Dump(), "{\"name\":\"deep\\nANALYTICS: ok\",\"params\":{}}\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ANALYTICS: unreadable parameters of event 'deep\\nANALYTICS: ok' in " +
                  dbPath.string() + "\n");
}

TEST_F(DesktopAnalyticsTest, DumpOfAMissingLogFailsWithAMessage) {
    std::ostringstream out;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sdk::desktop::DumpEvents(dir / "none.db", out));
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("ANALYTICS: cannot read", 0), 0u);
    EXPECT_EQ(out.str(), "");
    // Opening a missing SQLite file for writing would create it, so this shows that a dump only
    // reads.
    EXPECT_FALSE(std::filesystem::exists(dir / "none.db"));
}

}  // namespace
