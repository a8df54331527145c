#include "engine/settings/sqlite_settings.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// In WAL mode FULL syncs the log at every commit, so a write that has returned survives a power
// cut as well as a killed process.
constexpr const char* kSynchronous = "PRAGMA synchronous = FULL";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT);";

// Another connection (a save dump from the command line) may hold the file for a moment: wait for
// it, but fail the write (logged) well before a frozen game would be noticed as a hang.
constexpr int kBusyTimeoutMs = 1000;

std::string Describe(const std::string& path, const std::string& reason) {
    return "cannot open settings file '" + path + "': " + reason;
}

void SetError(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const std::string& path, std::string* error) {
    if (path.empty()) {
        SetError(error, "cannot open settings file: no path given");
        return nullptr;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            SetError(error, Describe(path, "cannot create folder '" + folder.string() +
                                               "': " + ec.message()));
            return nullptr;
        }
    }

    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        SetError(error, Describe(path, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteSettings> store(new SqliteSettings(path, db));
    if (!store->Prepare(error) || !store->Load(error)) return nullptr;
    return store;
}

SqliteSettings::SqliteSettings(std::string path, sqlite3* db) : path(std::move(path)), db(db) {}

SqliteSettings::~SqliteSettings() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(removeOne);
    sqlite3_finalize(removeAll);
    sqlite3_close(db);
}

bool SqliteSettings::Prepare(std::string* error) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    auto fail = [&](const char* reason) {
        SetError(error, Describe(path, reason));
        return false;
    };

    // A file that is not a database shows at the first read. Nothing is changed in a file until
    // its table has proved usable, so a foreign file is left as it was found.
    sqlite3_stmt* probe = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (rc != SQLITE_ROW) return fail(sqlite3_errmsg(db));

    if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(db));
    }
    const struct {
        const char* sql;
        sqlite3_stmt** statement;
    } statements[] = {
        {"INSERT INTO settings (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"
         " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind,"
         " int_value = excluded.int_value, text_value = excluded.text_value",
         &upsert},
        {"DELETE FROM settings WHERE key = ?1", &removeOne},
        {"DELETE FROM settings", &removeAll},
    };
    for (const auto& [sql, statement] : statements) {
        if (sqlite3_prepare_v2(db, sql, -1, statement, nullptr) != SQLITE_OK) {
            return fail(sqlite3_errmsg(db));
        }
    }

    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &mode, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(mode);
    const std::string journal = rc == SQLITE_ROW ? ColumnText(mode, 0) : sqlite3_errmsg(db);
    sqlite3_finalize(mode);
    if (journal != "wal") {
        Log("SETTINGS: '" + path + "' runs without a write-ahead log (" + journal + ")");
    }
    if (sqlite3_exec(db, kSynchronous, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(db));
    }
    return true;
}

bool SqliteSettings::Load(std::string* error) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM settings", -1,
                                &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        Entry entry;
        entry.key = ColumnText(select, 0);
        const int kind = sqlite3_column_int(select, 1);
        entry.isInt = kind == kKindInt;
        // A row this code did not write stays on disk untouched but is not read.
        const bool readable =
            sqlite3_column_type(select, 0) == SQLITE_TEXT &&
            ((kind == kKindInt && sqlite3_column_type(select, 2) == SQLITE_INTEGER) ||
             (kind == kKindText && sqlite3_column_type(select, 3) != SQLITE_INTEGER &&
              sqlite3_column_type(select, 3) != SQLITE_FLOAT));
        if (!readable) {
            Log("SETTINGS: '" + path + "': entry '" + entry.key +
                "' is unreadable, reading it as absent");
            rc = SQLITE_OK;
            continue;
        }
        if (entry.isInt) {
            entry.intValue = sqlite3_column_int64(select, 2);
        } else {
            entry.textValue = ColumnText(select, 3);
        }
        cache.Put(entry);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        SetError(error, Describe(path, sqlite3_errmsg(db)));
        return false;
    }
    return true;
}

void SqliteSettings::Write(sqlite3_stmt* statement, const std::string& what) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        Log("SETTINGS: could not save " + what + " to '" + path + "' (" + sqlite3_errmsg(db) +
            "); kept in memory only");
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

int SqliteSettings::GetInt(const std::string& key, int defaultValue) const {
    return cache.GetInt(key, defaultValue);
}

void SqliteSettings::SetInt(const std::string& key, int value) {
    cache.SetInt(key, value);
    BindText(upsert, 1, key);
    sqlite3_bind_int(upsert, 2, kKindInt);
    sqlite3_bind_int64(upsert, 3, value);
    Write(upsert, "'" + key + "'");
}

std::string SqliteSettings::GetString(const std::string& key,
                                      const std::string& defaultValue) const {
    return cache.GetString(key, defaultValue);
}

void SqliteSettings::SetString(const std::string& key, const std::string& value) {
    cache.SetString(key, value);
    BindText(upsert, 1, key);
    sqlite3_bind_int(upsert, 2, kKindText);
    BindText(upsert, 4, value);
    Write(upsert, "'" + key + "'");
}

bool SqliteSettings::HasKey(const std::string& key) const {
    return cache.HasKey(key);
}

void SqliteSettings::DeleteKey(const std::string& key) {
    cache.DeleteKey(key);
    BindText(removeOne, 1, key);
    Write(removeOne, "the removal of '" + key + "'");
}

void SqliteSettings::DeleteAll() {
    cache.DeleteAll();
    Write(removeAll, "the removal of every entry");
}

std::vector<Settings::Entry> SqliteSettings::All() const {
    return cache.All();
}

}  // namespace engine
