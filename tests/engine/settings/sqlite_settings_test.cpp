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
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/settings/temp_folder.h"

namespace {

using engine::SqliteSettings;
using quillory_test::TempFolder;

std::vector<std::string> g_log;
void CaptureLog(const std::string& line) {
    g_log.push_back(line);
}

// Straight to the file, past the store: what another program would see.
std::string QueryText(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result = "<cannot open>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result = "<no row>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            result = std::string("<error: ") + sqlite3_errmsg(db) + ">";
        } else if (sqlite3_step(statement) == SQLITE_ROW &&
                   sqlite3_column_text(statement, 0) != nullptr) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs body in a forked child, which exits when body returns; body writes its report to the fd it
// is given, which the parent reads from `output`.
struct Child {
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
        _exit(0);
    }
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
    store->SetInt("Level", 3);
    EXPECT_EQ(QueryText(nested, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QueryText(nested, "SELECT int_value FROM settings WHERE key = 'Level'"), "3");
}

struct BadFileCase {
    const char* name;
    std::function<std::string(const TempFolder&)> make;  // returns the path to open
};

class SqliteSettingsBadFileTest : public SqliteSettingsTest,
                                  public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SqliteSettingsBadFileTest, OpenFailsWithAMessageNamingTheFileAndLeavesItAlone) {
    const std::string bad = GetParam().make(folder);
    const std::string before = ReadFile(bad);
    std::string error;
    EXPECT_EQ(SqliteSettings::Open(bad, &error), nullptr);
    EXPECT_NE(error.find(bad), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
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
                                      std::ofstream(f.File("data")) << "x";
                                      return f.File("data/settings.db");
                                  }},
                      BadFileCase{"OtherProgramsSettingsTable",
                                  [](const TempFolder& f) {
                                      const std::string p = f.File("settings.db");
                                      QueryText(p, "");  // creates an empty database
                                      sqlite3* db = nullptr;
                                      sqlite3_open(p.c_str(), &db);
                                      sqlite3_exec(db,
                                                   "CREATE TABLE settings (name TEXT, value BLOB)",
                                                   nullptr, nullptr, nullptr);
                                      sqlite3_close(db);
                                      return p;
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsTest, RowsItCannotUseReadAsAbsentAndStayOnDisk) {
    {
        auto first = SqliteSettings::Open(path, nullptr);
        ASSERT_NE(first, nullptr);
        first->SetInt("Gold", 10);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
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
    ASSERT_EQ(g_log.size(), 2u);
    for (const std::string key : {"'Future'", "'Garbled'"}) {
        EXPECT_TRUE(std::any_of(g_log.begin(), g_log.end(), [&](const std::string& line) {
            return line.rfind("SETTINGS:", 0) == 0 && line.find(key) != std::string::npos;
        })) << key;
    }
    store.reset();
    EXPECT_EQ(QueryText(path, "SELECT count(*) FROM settings"), "4");
}

// A child process writes a stream of values and acknowledges each one after SetInt returns; it
// is killed mid-stream. Every acknowledged value must be in a sound file afterwards, and the
// store must keep working on it. Three rounds land the kill at different points (inside a
// commit, inside a checkpoint).
TEST_F(SqliteSettingsTest, KilledWriterLosesNothingItAcknowledged) {
    const int acknowledgementsBeforeKill[] = {150, 700, 1300};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string prefix = "r" + std::to_string(round) + "-";
        const Child writer = StartChild([&](int acknowledge) {
            auto store = SqliteSettings::Open(path, nullptr);
            if (!store) _exit(2);
            for (int i = 0; i < 100000; ++i) {
                store->SetInt(prefix + std::to_string(i), i);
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
        kill(writer.pid, SIGKILL);
        int status = 0;
        waitpid(writer.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own, status " << status;
        for (int more = 0; read(writer.output, &more, sizeof more) == sizeof more;) last = more;
        close(writer.output);
        ASSERT_GE(last, acknowledgementsBeforeKill[round] - 1);

        EXPECT_EQ(QueryText(path, "PRAGMA integrity_check"), "ok");
        std::string error;
        auto store = SqliteSettings::Open(path, &error);
        ASSERT_NE(store, nullptr) << error;
        int missing = 0;
        for (int i = 0; i <= last; ++i) {
            if (store->GetInt(prefix + std::to_string(i), -1) != i) ++missing;
        }
        EXPECT_EQ(missing, 0) << "of " << last + 1 << " acknowledged writes";
        store->SetInt(prefix + "after", 1);
    }
    auto reopened = SqliteSettings::Open(path, nullptr);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("r2-after"), 1);
}

// The disk filling up is played by a file-size limit in a child process. A refused write is
// logged, its value stays readable for the rest of the run, and the file keeps every write that
// went through.
TEST_F(SqliteSettingsTest, RefusedWriteIsLoggedKeptInMemoryAndLeavesTheFileSound) {
    const Child writer = StartChild([&](int output) {
        auto store = SqliteSettings::Open(path, nullptr);
        if (!store) _exit(2);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        const std::string blob(32 * 1024, 'x');
        int saved = 0;
        while (g_log.empty() && saved < 64)
            store->SetString("blob" + std::to_string(saved++), blob);
        const std::string refused = "blob" + std::to_string(saved - 1);
        const bool kept = store->GetString(refused) == blob;
        std::string report = std::to_string(saved - 1) + "\n" + (kept ? "kept" : "lost") + "\n" +
                             (g_log.empty() ? "" : g_log[0]);
        if (write(output, report.data(), report.size()) < 0) _exit(4);
    });
    ASSERT_GT(writer.pid, 0);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(writer.output, buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    close(writer.output);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    std::istringstream lines(report);
    int acknowledged = 0;
    std::string kept, logLine;
    lines >> acknowledged >> kept;
    lines.ignore();
    std::getline(lines, logLine);
    ASSERT_GT(acknowledged, 0) << "the limit refused even the first write";
    ASSERT_LT(acknowledged, 63) << "the limit never refused a write";
    EXPECT_EQ(kept, "kept");
    EXPECT_EQ(logLine.rfind("SETTINGS:", 0), 0u) << logLine;
    EXPECT_NE(logLine.find("'blob" + std::to_string(acknowledged) + "'"), std::string::npos);
    EXPECT_NE(logLine.find(path), std::string::npos) << logLine;

    EXPECT_EQ(QueryText(path, "PRAGMA integrity_check"), "ok");
    auto store = SqliteSettings::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < acknowledged; ++i) {
        EXPECT_EQ(store->GetString("blob" + std::to_string(i)).size(), 32u * 1024) << i;
    }
    EXPECT_FALSE(store->HasKey("blob" + std::to_string(acknowledged)));
}

}  // namespace
