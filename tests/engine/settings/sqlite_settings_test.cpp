/*
 * Tests the on-disk settings store against real files: batching of a frame's writes, files it must
 * refuse, saves blocked by a lock or a full disk, a killed writer, and read-only opening. Many
 * checks read the file through a separate SQLite connection and so see what was committed, not
 * what the store holds in memory. Where a crash or a process limit is needed, the store runs in a
 * forked child; the parent collects any report over a pipe, waits for the child and then examines
 * the file. Captured log lines show what the store reported.
 */
#include "engine/settings/sqlite_settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/settings/temp_folder.h"

namespace {

using engine::SqliteSettings;
using quillory_test::TempFolder;

// Global because the log sink is a plain function with no place for state. A forked child fills
// its own copy, so its lines have to travel back through the pipe.
std::vector<std::string> g_log;
void CaptureLog(const std::string& line) {
    g_log.push_back(line);
}

// Straight to the file, past the store: what another program would see.
std::string QueryText(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result = "<cannot open>";
    // Opened without the create flag, so a missing file yields the "<cannot open>" text and is not
    // made by the act of looking.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // The bracketed texts keep the ways of failing apart in a test's output; a NULL in the
        // first column also counts as no row.
        result = "<no row>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            result = std::string("<error: ") + sqlite3_errmsg(db) + ">";
        } else if (sqlite3_step(statement) == SQLITE_ROW &&
                   sqlite3_column_text(statement, 0) != nullptr) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Comes before the close, since SQLite refuses to close a connection with a live
        // statement. A null statement, left by a failed prepare, is accepted.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

std::string ReadFile(const std::string& path) {
    // A path that cannot be read as a file gives an empty string, which lets the bad-file test use
    // this on a folder too.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs body in a forked child, which exits when body returns; body writes its report to the fd it
// is given, which the parent reads from `output`.
struct Child {
    // Both fields stay at -1 when the pipe or the fork fails, so callers check that pid is above
    // 0.
    pid_t pid = -1;
    int output = -1;
};
Child StartChild(const std::function<void(int output)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        // Skips the exit handlers and static destructors inherited from the test program. Objects
        // local to body are already destroyed by now, so a store opened there has closed normally.
        _exit(0);
    }
    // The parent must give up its copy of the write end; while it stays open, reading the pipe
    // would never reach end of file after the child is gone.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

class SqliteSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_log.clear();
        engine::SetLogSink(CaptureLog);
    }
    void TearDown() override { engine::SetLogSink(nullptr); }

    TempFolder folder;
    std::string path = folder.File("settings.db");
};

TEST_F(SqliteSettingsTest, CreatesMissingFoldersAndAWriteAheadLoggedFile) {
    const std::string nested = folder.File("data/profile/settings.db");
    std::string error;
    auto store = SqliteSettings::Open(nested, &error);
    ASSERT_NE(store, nullptr) << error;
    // Write-ahead mode is recorded in the database file, so a new connection reports it as well.
    EXPECT_EQ(QueryText(nested, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QueryText(nested, "SELECT count(*) FROM settings"), "0");
}

// The writes of a frame wait in memory, readable at once, and reach the file together at the
// frame's end (or an explicit Flush).
TEST_F(SqliteSettingsTest, WritesOfAFrameReachTheFileTogetherAtItsEnd) {
    auto store = SqliteSettings::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    // Flushed to the file first, so that the later DeleteKey has a saved row to remove and the old
    // content can be told from the new.
    store->SetInt("Gone", 1);
    store->Flush();
    store->SetInt("Level", 3);
    store->SetString("PlayerData", "{\"level\":3}");
    store->DeleteKey("Gone");
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_FALSE(store->HasKey("Gone"));
    // Level, PlayerData and the removal of Gone: a waiting deletion counts as a change just like a
    // write.
    EXPECT_EQ(store->Unsaved(), 3u);
    EXPECT_EQ(QueryText(path, "SELECT group_concat(key) FROM settings"), "Gone");

    store->EndFrame();
    EXPECT_EQ(store->Unsaved(), 0u);
    // The inner query sorts the keys, because group_concat by itself promises no order.
    EXPECT_EQ(QueryText(path,
                        "SELECT group_concat(key, ',') FROM (SELECT key FROM settings"
                        " ORDER BY key)"),
              "Level,PlayerData");

    store->DeleteAll();
    store->SetInt("After", 1);
    // The removal of everything waits like any other change, so the file still shows Level and
    // PlayerData.
    EXPECT_EQ(QueryText(path, "SELECT count(*) FROM settings"), "2");
    store->Flush();
    // Had the removal been applied after the waiting write, After would be missing here.
    EXPECT_EQ(QueryText(path, "SELECT group_concat(key) FROM settings"), "After");
    EXPECT_TRUE(g_log.empty());
}

// Writing what the store already holds, saved or waiting, leaves nothing to save: a frame that
// only repeats values costs no sync. A change of kind or value is a write.
TEST_F(SqliteSettingsTest, AWriteOfWhatTheStoreHoldsLeavesNothingToSave) {
    auto store = SqliteSettings::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    store->SetInt("Level", 3);
    store->SetString("Name", "a");
    store->Flush();
    // The rows build on each other, since each is flushed before the next. From Level=3 and
    // Name="a", the first two repeat the held values and leave 0 unsaved. Then Level turns into
    // the text "3", Name into the number 0, Level into the number 4 and Name into "b", each
    // leaving 1.
    const struct {
        std::function<void()> write;
        std::size_t unsaved;
    } writes[] = {
        {[&] { store->SetInt("Level", 3); }, 0},      {[&] { store->SetString("Name", "a"); }, 0},
        {[&] { store->SetString("Level", "3"); }, 1}, {[&] { store->SetInt("Name", 0); }, 1},
        {[&] { store->SetInt("Level", 4); }, 1},      {[&] { store->SetString("Name", "b"); }, 1},
    };
    for (std::size_t i = 0; i < std::size(writes); ++i) {
        writes[i].write();
        EXPECT_EQ(store->Unsaved(), writes[i].unsaved) << "write " << i;
        store->Flush();
    }
    store->SetInt("Level", 5);
    store->SetInt("Level", 5);  // waiting already
    EXPECT_EQ(store->Unsaved(), 1u);
    store->DeleteAll();
    store->SetInt("Level", 5);  // the removal of every entry comes first
    // The removal counts as one change and Level as another. Although 5 was waiting a moment ago,
    // DeleteAll emptied the store, so the same value is a real write again.
    EXPECT_EQ(store->Unsaved(), 2u);
    store->Flush();
    EXPECT_EQ(QueryText(path, "SELECT group_concat(key || '=' || int_value) FROM settings"),
              "Level=5");
}

struct BadFileCase {
    const char* name;
    std::function<std::string(const TempFolder&)> make;  // returns the path to open
};

// The parameter interface is added separately, because the base fixture is a plain Test that is
// shared with the tests without parameters.
class SqliteSettingsBadFileTest : public SqliteSettingsTest,
                                  public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SqliteSettingsBadFileTest, OpenFailsWithAMessageNamingTheFileAndLeavesItAlone) {
    const std::string bad = GetParam().make(folder);
    const std::string before = ReadFile(bad);
    std::string error;
    EXPECT_EQ(SqliteSettings::Open(bad, &error), nullptr);
    EXPECT_NE(error.find(bad), std::string::npos) << error;
    // The message must fit on a single log line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Compared inside EXPECT_TRUE so that a failure does not print the whole content of the file.
    EXPECT_TRUE(ReadFile(bad) == before) << "the file was changed";
    EXPECT_EQ(SqliteSettings::Open(bad, nullptr), nullptr);  // no place for the message: no crash
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteSettingsBadFileTest,
    ::testing::Values(BadFileCase{"TextFile",
                                  [](const TempFolder& f) {
                                      const std::string p = f.File("settings.db");
                                      std::ofstream(p)
                                          << "Gold=500\nLevel=12\nThis is not a database at all.\n";
                                      return p;
                                  }},
                      BadFileCase{"Folder",
                                  [](const TempFolder& f) {
                                      std::filesystem::create_directory(f.File("settings.db"));
                                      return f.File("settings.db");
                                  }},
                      BadFileCase{"ParentIsAFile",
                                  [](const TempFolder& f) {
                                      // The path needs a folder called data, but a file already
                                      // has that name, so the missing folder cannot be created.
                                      std::ofstream(f.File("data")) << "x";
                                      return f.File("data/settings.db");
                                  }},
                      BadFileCase{"OtherProgramsSettingsTable",
                                  [](const TempFolder& f) {
                                      const std::string p = f.File("settings.db");
                                      QueryText(p, "");  // creates an empty database
                                      sqlite3* db = nullptr;
                                      sqlite3_open(p.c_str(), &db);
                                      // A valid database whose settings table has other columns:
                                      // it opens fine as SQLite, so only a look at the table
                                      // itself can lead to the refusal.
                                      sqlite3_exec(db,
                                                   "CREATE TABLE settings (name TEXT, value BLOB)",
                                                   nullptr, nullptr, nullptr);
                                      sqlite3_close(db);
                                      return p;
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsTest, RowsItCannotUseReadAsAbsentAndStayOnDisk) {
    {
        // Leaving the block closes this store, which saves Gold and frees the file for the other
        // connection.
        auto first = SqliteSettings::Open(path, nullptr);
        ASSERT_NE(first, nullptr);
        first->SetInt("Gold", 10);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The second value is the entry's kind: 0 goes with numbers, and 7 is one the store does not
    // know. Wide holds a number beyond the int maximum of 2147483647, and Garbled holds text where
    // a number belongs.
    sqlite3_exec(db,
                 "INSERT INTO settings VALUES ('Future', 7, 1, 'x');"
                 "INSERT INTO settings VALUES ('Wide', 0, 9000000000, NULL);"
                 "INSERT INTO settings VALUES ('Garbled', 0, 'abc', NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);

    auto store = SqliteSettings::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Gold"), 10);
    EXPECT_FALSE(store->HasKey("Future"));
    EXPECT_FALSE(store->HasKey("Garbled"));
    EXPECT_EQ(store->GetInt("Wide", -1), -1);  // too wide for an int: the default
    EXPECT_EQ(store->All().size(), 2u);        // Gold and Wide
    // One line each for Future and Garbled. Wide gets none: its row is listed, and only reading it
    // as an int falls back to the default.
    ASSERT_EQ(g_log.size(), 2u);
    for (const std::string key : {"'Future'", "'Garbled'"}) {
        EXPECT_TRUE(std::any_of(g_log.begin(), g_log.end(), [&](const std::string& line) {
            return line.rfind("SETTINGS:", 0) == 0 && line.find(key) != std::string::npos;
        })) << key;
    }
    store.reset();
    // Gold and the three foreign rows: skipping a row on load must not delete it when the store
    // closes.
    EXPECT_EQ(QueryText(path, "SELECT count(*) FROM settings"), "4");
}

// A child process saves frames of three keys that must agree (as a win's level, gold and chapter)
// plus a key of its own per frame, and acknowledges each frame once its save has returned; it is
// killed mid-stream. The file must be sound, hold every acknowledged frame, and never half a
// frame. Three rounds land the kill at different points (inside a commit, inside a checkpoint).
TEST_F(SqliteSettingsTest, KilledWriterLosesNoSavedFrameAndNeverHalfOfOne) {
    const int acknowledgementsBeforeKill[] = {150, 700, 1300};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Gives each round its own frame keys, so those left by an earlier round cannot stand in
        // for frames lost in this one.
        const std::string prefix = "r" + std::to_string(round) + "-";
        const Child writer = StartChild([&](int acknowledge) {
            auto store = SqliteSettings::Open(path, nullptr);
            // Separate exit codes for a failed open and a failed acknowledgement show up in the
            // status printed when the writer ends on its own.
            if (!store) _exit(2);
            for (int i = 0; i < 100000; ++i) {
                store->SetInt("level", i);
                store->SetInt(prefix + std::to_string(i), i);
                // Both values follow from i, so a torn frame shows up as a mismatch: frame 7 has
                // level 7, gold 700 and chapter "7".
                store->SetInt("gold", 100 * i);
                store->SetString("chapter", std::to_string(i));
                store->EndFrame();
                // Sent only after EndFrame has returned, so every number the parent reads stands
                // for a frame whose save was already done.
                if (write(acknowledge, &i, sizeof i) != sizeof i) _exit(3);
            }
        });
        ASSERT_GT(writer.pid, 0);
        int last = -1;
        int received = 0;
        while (received < acknowledgementsBeforeKill[round] &&
               read(writer.output, &last, sizeof last) == sizeof last) {
            ++received;
        }
        // SIGKILL cannot be caught, so the store gets no chance to close, save or checkpoint.
        kill(writer.pid, SIGKILL);
        int status = 0;
        waitpid(writer.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own, status " << status;
        // The writer may have run ahead of the parent, so the numbers still in the pipe are read
        // too, leaving last at the final acknowledged frame. The loop ends because both write ends
        // are closed by now.
        for (int more = 0; read(writer.output, &more, sizeof more) == sizeof more;) last = more;
        close(writer.output);
        // Frames count from 0, so 150 acknowledgements mean that last is at least 149.
        ASSERT_GE(last, acknowledgementsBeforeKill[round] - 1);

        EXPECT_EQ(QueryText(path, "PRAGMA integrity_check"), "ok");
        std::string error;
        auto store = SqliteSettings::Open(path, &error);
        ASSERT_NE(store, nullptr) << error;
        const int saved = store->GetInt("level", -1);
        // May be greater than last: the kill can fall after a save but before its acknowledgement.
        EXPECT_GE(saved, last);
        EXPECT_EQ(store->GetInt("gold", -1), 100 * saved);
        EXPECT_EQ(store->GetString("chapter"), std::to_string(saved));
        // The frame after the saved one must have left no trace, or half of it would have reached
        // the file.
        EXPECT_FALSE(store->HasKey(prefix + std::to_string(saved + 1)));
        int missing = 0;
        for (int i = 0; i <= saved; ++i) {
            if (store->GetInt(prefix + std::to_string(i), -1) != i) ++missing;
        }
        EXPECT_EQ(missing, 0) << "of " << saved + 1 << " saved frames";
        // Saved when the store closes at the end of the round, so the next writer starts from a
        // file that was recovered and then written again.
        store->SetInt(prefix + "after", 1);
    }
    auto reopened = SqliteSettings::Open(path, nullptr);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("r2-after"), 1);
}

// What a refused-save child reports back, one value a line.
struct RefusalReport {
    int frames = 0;         // frames written before the save was refused
    bool failing = false;   // SaveFailing() while refused
    bool readable = false;  // every value written still read back while refused
    int retryFrames = 0;    // frames after the refusal ended until the save went through
    bool saved = false;     // SaveFailing() false again at the end
    std::vector<std::string> log;

    static RefusalReport Read(int fd) {
        std::string text;
        char buffer[512];
        // Reads until end of file, which comes once the child has closed its end by exiting.
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        std::istringstream lines(text);
        RefusalReport r;
        int failing = 0, readable = 0, saved = 0;
        lines >> r.frames >> failing >> readable >> r.retryFrames >> saved;
        r.failing = failing;
        r.readable = readable;
        r.saved = saved;
        // Skips the newline after the five numbers; without it the first getline would add an
        // empty line to the log.
        lines.ignore();
        for (std::string line; std::getline(lines, line);) r.log.push_back(line);
        return r;
    }
    static void Write(int fd, const RefusalReport& r) {
        std::string text = std::to_string(r.frames) + " " + std::to_string(r.failing) + " " +
                           std::to_string(r.readable) + " " + std::to_string(r.retryFrames) + " " +
                           std::to_string(r.saved) + "\n";
        for (const std::string& line : r.log) text += line + "\n";
        // The exit is meant for the child, where this runs; the parent then sees status 4.
        if (write(fd, text.data(), text.size()) < 0) _exit(4);
    }
    int LinesWith(const std::string& part) const {
        return int(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }
};

// Frames of writes go on while the save is refused; then the refusal ends and the frames' saves
// must bring every kept change to the file.
RefusalReport PlayRefusal(SqliteSettings& store, const std::function<void()>& refuse,
                          const std::function<void()>& allow) {
    RefusalReport report;
    const std::string blob(32 * 1024, 'x');
    refuse();
    // The count goes up before EndFrame, so it includes the frame that was refused. The cap of 64
    // frames, 2 MiB of blobs, ends the loop if no save is ever refused.
    while (!store.SaveFailing() && report.frames < 64) {
        store.SetString("blob" + std::to_string(report.frames++), blob);
        store.EndFrame();
    }
    report.failing = store.SaveFailing();
    // More frames while refused: kept too, and no more lines.
    for (int frame = 0; frame < 100; ++frame) {
        // The same key every time, so its last value, 99, is what must be readable now and in the
        // file later.
        store.SetInt("frame", frame);
        store.EndFrame();
    }
    report.readable = store.GetInt("frame") == 99;
    for (int i = 0; i < report.frames; ++i)
        report.readable = report.readable && store.GetString("blob" + std::to_string(i)) == blob;
    allow();
    while (store.SaveFailing() && report.retryFrames < 1000) {
        // No new writes are made: each call only gives the store a chance to retry what it kept.
        store.EndFrame();
        ++report.retryFrames;
    }
    report.saved = !store.SaveFailing();
    // Copied into the report because g_log in a child process cannot be seen by the parent.
    report.log = g_log;
    return report;
}

void ExpectEverythingSaved(const std::string& path, const RefusalReport& report) {
    EXPECT_TRUE(report.failing);
    EXPECT_TRUE(report.readable);
    EXPECT_TRUE(report.saved) << "still refused " << report.retryFrames << " frames later";
    // Retries may be spaced out over frames, but a save has to go through within this many frames
    // of the refusal ending.
    EXPECT_LE(report.retryFrames, SqliteSettings::kMaxRetryFrames + 1);
    // Fatal, because the checks below index both lines. The 100 extra refused frames must not have
    // added any.
    ASSERT_EQ(report.log.size(), 2u) << "one line when saving fails, one when it works again";
    EXPECT_EQ(report.log[0].rfind("SETTINGS: cannot save to '" + path + "'", 0), 0u)
        << report.log[0];
    EXPECT_EQ(report.log[1].rfind("SETTINGS: saving to '" + path + "' works again", 0), 0u)
        << report.log[1];

    EXPECT_EQ(QueryText(path, "PRAGMA integrity_check"), "ok");
    auto store = SqliteSettings::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < report.frames; ++i)
        EXPECT_EQ(store->GetString("blob" + std::to_string(i)).size(), 32u * 1024) << i;
    EXPECT_EQ(store->GetInt("frame"), 99);
}

// The disk filling up is played by a file-size limit in a child process.
TEST_F(SqliteSettingsTest, SaveRefusedByAFullDiskIsKeptAndWrittenOnceThereIsRoom) {
    const Child writer = StartChild([&](int output) {
        // Opened before the limit is set, so creating the database is not what gets refused.
        auto store = SqliteSettings::Open(path, nullptr);
        if (!store) _exit(2);
        // Writing past the limit raises this signal, which by default ends the process. When it is
        // ignored, the write fails with an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        const RefusalReport report = PlayRefusal(
            *store,
            [&] {
                // Only the soft limit is lowered, which a process may raise again later. A 256 KiB
                // file has room for fewer than eight 32 KiB blobs beside its own overhead, so the
                // refusal comes well before 64 frames.
                limit.rlim_cur = 256 * 1024;
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
            },
            [&] {
                limit.rlim_cur = unlimited;
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
            });
        RefusalReport::Write(output, report);
    });
    ASSERT_GT(writer.pid, 0);
    // Read before waiting: a child blocked on a full pipe would never exit, and waitpid would
    // never return.
    const RefusalReport report = RefusalReport::Read(writer.output);
    close(writer.output);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // At least one frame must have been saved before the refusal, so the disk fills up in the
    // middle of the run.
    ASSERT_GT(report.frames, 1) << "the limit refused even the first save";
    ASSERT_LT(report.frames, 64) << "the limit never refused a save";
    ExpectEverythingSaved(path, report);
}

// Another program holding the file's write lock: the frame's save gives up quickly, the changes
// stay, and a later frame writes them once the lock is gone.
TEST_F(SqliteSettingsTest, SaveRefusedByALockIsKeptAndWrittenWhenTheLockIsGone) {
    auto store = SqliteSettings::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    RefusalReport report = PlayRefusal(
        *store,
        [&] { ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), 0); },
        [&] { sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr); });
    sqlite3_close(other);
    // The lock is held from the start, so the very first frame is the refused one.
    EXPECT_EQ(report.frames, 1);
    EXPECT_EQ(report.LinesWith("database is locked"), 1) << report.log[0];
    store.reset();
    ExpectEverythingSaved(path, report);
}

TEST_F(SqliteSettingsTest, ChangesStillRefusedAtCloseAreNamedInOneLine) {
    auto store = SqliteSettings::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    store->SetInt("Level", 2);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closing makes a last attempt to save while the other connection still holds the lock. It
    // logs the refusal, naming the key, and then the number of changes lost.
    store.reset();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(g_log.size(), 2u);
    EXPECT_NE(g_log[0].find("'Level'"), std::string::npos) << g_log[0];
    EXPECT_EQ(g_log[1], "SETTINGS: 1 change to '" + path + "' could not be saved before closing");
}

// The read-only store the save dump uses.
struct ReadOnlyCase {
    const char* name;
    std::function<void(const std::string& path)> make;  // lays out the file (or not)
    std::vector<std::string> keys;                      // what the store must read
};

class SqliteSettingsReadOnlyTest : public SqliteSettingsTest,
                                   public ::testing::WithParamInterface<ReadOnlyCase> {};

// Maps file names to contents, so a log, journal or shared-memory file left beside the database
// shows up as a difference too.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] = ReadFile(entry.path().string());
    return files;
}

TEST_P(SqliteSettingsReadOnlyTest, ReadsWithoutMakingOrChangingAnything) {
    GetParam().make(path);
    const auto before = FilesIn(folder.Path());
    std::string error;
    auto store = SqliteSettings::OpenReadOnly(path, &error);
    ASSERT_NE(store, nullptr) << error;
    std::vector<std::string> keys;
    for (const auto& entry : store->All()) keys.push_back(entry.key);
    EXPECT_EQ(keys, GetParam().keys);
    // A write to a read-only store is kept in memory and can be read back, and Flush reports
    // success although nothing goes to the file.
    store->SetInt("Written", 1);
    EXPECT_EQ(store->GetInt("Written"), 1);
    EXPECT_TRUE(store->Flush());
    // Closed before the comparison, because closing a database is a moment when SQLite may merge
    // or delete its log.
    store.reset();
    EXPECT_TRUE(FilesIn(folder.Path()) == before) << "the folder was changed";
}

// A game that saved and was then killed: its save is in the write-ahead log only.
void SaveThenDie(const std::string& path) {
    const Child game = StartChild([&](int) {
        auto store = SqliteSettings::Open(path, nullptr);
        if (!store) _exit(2);
        store->SetInt("Level", 4);
        store->SetString("PlayerData", "{}");
        store->Flush();
        _exit(0);  // as a kill: no close, no checkpoint
    });
    close(game.output);
    int status = 0;
    // The child must be gone before the caller looks at the files it left.
    waitpid(game.pid, &status, 0);
}

// A missing file, an empty one and a database without the table all count as a store with no
// entries, not as errors.
INSTANTIATE_TEST_SUITE_P(
    Files, SqliteSettingsReadOnlyTest,
    ::testing::Values(ReadOnlyCase{"Missing", [](const std::string&) {}, {}},
                      ReadOnlyCase{"EmptyFileOfAKilledFirstStart",
                                   [](const std::string& p) { std::ofstream(p).flush(); },
                                   {}},
                      ReadOnlyCase{"DatabaseWithoutTheTable",
                                   [](const std::string& p) {
                                       sqlite3* db = nullptr;
                                       sqlite3_open(p.c_str(), &db);
                                       sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr,
                                                    nullptr);
                                       sqlite3_close(db);
                                   },
                                   {}},
                      ReadOnlyCase{"SaveLeftInTheLogByAKilledGame",
                                   [](const std::string& p) {
                                       SaveThenDie(p);
                                       // Confirms the setup: had the log been merged into the main
                                       // file, this case would no longer test reading from the
                                       // log.
                                       EXPECT_TRUE(std::filesystem::exists(p + "-wal"));
                                   },
                                   {"Level", "PlayerData"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsTest, ReadOnlyOpenRefusesWhatIsNotASaveAndNamesIt) {
    // Large enough to hold a database header but filled with plain text, so it is refused for its
    // content and not for its size.
    std::ofstream(path) << std::string(4096, 'x');
    std::string error;
    EXPECT_EQ(SqliteSettings::OpenReadOnly(path, &error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;

    const std::string other = folder.File("other.db");
    sqlite3* db = nullptr;
    sqlite3_open(other.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings (name TEXT, value BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(SqliteSettings::OpenReadOnly(other, &error), nullptr);
    // The error string still held the first message, so finding the second path proves that it was
    // replaced.
    EXPECT_NE(error.find(other), std::string::npos) << error;
}

}  // namespace
