/*
 * Persists settings in one SQLite table while answering reads from an in-memory cache. Open
 * prepares the file and loads its rows into the cache; from then on setters update the cache at
 * once and queue the change in `pending`, or in `clearAll` for a full wipe. Save replays that
 * queue in one transaction and empties it only when the commit succeeds. EndFrame calls Save with
 * growing pauses after a refusal, Flush calls it right away, and the destructor makes a last try.
 * A read-only store fills the same cache but queues nothing.
 */
#include "engine/settings/sqlite_settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/settings/new_file_sync.h"
#include "engine/settings/sqlite_files.h"

namespace engine {
namespace {

// Written to the `kind` column, so changing either value would make existing files misread.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// In WAL mode FULL syncs the log at every commit, so a save that has returned survives a power
// cut as well as a killed process.
constexpr const char* kSynchronous = "PRAGMA synchronous = FULL";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT);";

// Names this many of the keys a refused save kept, then says how many more.
constexpr std::size_t kKeysNamed = 4;

std::string Describe(const std::string& path, const std::string& reason) {
    return "cannot open settings file '" + path + "': " + reason;
}

void SetError(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    // The byte count is asked after the text, so it measures the UTF-8 form, and it keeps text
    // with embedded zero bytes whole.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// SQLITE_STATIC makes no copy: `text` must stay alive and unchanged until Run has stepped the
// statement and cleared its bindings.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The first text column of the first row of `sql`, or nullopt when it fails or has no row.
std::optional<std::string> QueryOne(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = ColumnText(statement, 0);
    }
    sqlite3_finalize(statement);
    return result;
}

// Opens `name` (the path, or a URI of it) with `flags`. Null, with a message naming the file,
// when SQLite cannot.
sqlite3* OpenFile(const std::string& path, const std::string& name, int flags, std::string* error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) return db;
    // SQLite usually hands back a handle even when opening fails; it holds the message, so it is
    // read first and closed after.
    SetError(error, Describe(path, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_close(db);
    return nullptr;
}

std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const std::string& path, std::string* error) {
    if (path.empty()) {
        SetError(error, "cannot open settings file: no path given");
        return nullptr;
    }
    // SQLite creates the file but not its folder. A bare file name has an empty parent and skips
    // this.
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

    sqlite3* db = OpenFile(path, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (db == nullptr) return nullptr;
    // From here the store owns `db`, so the early return below closes it through the destructor.
    std::unique_ptr<SqliteSettings> store(new SqliteSettings(path, db, false));
    if (!store->Prepare(error) || !store->Load(error)) return nullptr;
    return store;
}

std::unique_ptr<SqliteSettings> SqliteSettings::OpenReadOnly(const std::string& path,
                                                             std::string* error) {
    std::error_code ec;
    // A file that does not exist is an empty store with no database, not an error. When `exists`
    // itself fails, the open below is left to give the reason.
    if (!path.empty() && !std::filesystem::exists(path, ec) && !ec) {
        return std::unique_ptr<SqliteSettings>(new SqliteSettings(path, nullptr, true));
    }
    // The log's index as a killed game left it is read without a change; only when that fails is
    // SQLite let rebuild it.
    std::unique_ptr<SqliteSettings> store = ReadOnlyFrom(path, ReadOnlyUri(path), error);
    if (!store) store = ReadOnlyFrom(path, ReadOnlyUriRebuildingIndex(path), error);
    return store;
}

std::unique_ptr<SqliteSettings> SqliteSettings::ReadOnlyFrom(const std::string& path,
                                                             const std::string& uri,
                                                             std::string* error) {
    sqlite3* db = OpenFile(path, uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
    if (db == nullptr) return nullptr;
    std::unique_ptr<SqliteSettings> store(new SqliteSettings(path, db, true));
    sqlite3_busy_timeout(db, kFlushBusyMs);
    // Asks the schema first, so that a missing table ("0") is told apart from a file that cannot
    // be read (no result).
    const std::optional<std::string> tables = QueryOne(
        db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
    if (!tables) {
        SetError(error, Describe(path, sqlite3_errmsg(db)));
        return nullptr;
    }
    // A file made by a game killed before its table was written holds nothing yet.
    if (*tables == "0") return store;
    if (!store->Load(error)) return nullptr;
    return store;
}

SqliteSettings::SqliteSettings(std::string path, sqlite3* db, bool readOnly)
    : path(std::move(path)), db(db), readOnly(readOnly) {}

SqliteSettings::~SqliteSettings() {
    if (Unsaved() > 0 && !Flush()) {
        Log("SETTINGS: " + Plural(Unsaved(), "change", "changes") + " to '" + path +
            "' could not be saved before closing");
    }
    // Its destructor removes the commit hook from `db` and joins its thread, so it must go before
    // the close. The statements must too: sqlite3_close refuses a connection that still has some.
    newFileSync.reset();
    sqlite3_finalize(upsert);
    sqlite3_finalize(removeOne);
    sqlite3_finalize(removeAll);
    sqlite3_close(db);
}

// The order matters: read the file, create the table, compile the statements, and only then switch
// the journal mode of a file that already had content. After a failure the store must not be used.
bool SqliteSettings::Prepare(std::string* error) {
    sqlite3_busy_timeout(db, kFlushBusyMs);
    auto fail = [&](const char* reason) {
        SetError(error, Describe(path, reason));
        return false;
    };

    // A file that is not a database shows at the first read. Nothing is changed in a file until
    // its table has proved usable, so a foreign file is left as it was found.
    const std::optional<std::string> objects = QueryOne(db, "SELECT count(*) FROM sqlite_master");
    if (!objects) return fail(sqlite3_errmsg(db));

    // A new file is laid out in the log without syncs, then synced once before its first save:
    // until that sync a power cut can only lose a file that held nothing yet.
    const bool fresh = *objects == "0";
    if (fresh) {
        if (sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(sqlite3_errmsg(db));
        QueryOne(db, "PRAGMA journal_mode = WAL");
    }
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
    // Compiling doubles as the test of the table: one lacking a column fails here.
    for (const auto& [sql, statement] : statements) {
        if (sqlite3_prepare_v2(db, sql, -1, statement, nullptr) != SQLITE_OK) {
            return fail(sqlite3_errmsg(db));
        }
    }

    const std::string journal =
        QueryOne(db, "PRAGMA journal_mode = WAL").value_or(sqlite3_errmsg(db));
    if (journal != "wal") {
        Log("SETTINGS: '" + path + "' runs without a write-ahead log (" + journal + ")");
    }
    // The new file goes to the disk while the game starts; the first save waits for it.
    if (fresh) newFileSync = std::make_unique<NewFileSync>(db);
    // Also ends the OFF setting used to lay out a new file.
    if (sqlite3_exec(db, kSynchronous, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(db));
    }
    return true;
}

bool SqliteSettings::Load(std::string* error) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM settings", -1,
                                &select, nullptr);
    // `rc` drives the loop: each row sets it back to SQLITE_OK to fetch the next, SQLITE_DONE is
    // the normal end, and a failed prepare skips the loop and falls to the error below.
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
        // A kind of 7, or kind 0 with text in `int_value`, lands here. The key is missing from the
        // cache, so reads give the default, but setting it later replaces the row.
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

// Keeps one change per key, the latest: setting 5, then 7, then deleting leaves a single nullopt,
// which Save turns into one DELETE. On a read-only store the setters still change the cache, but
// nothing is queued.
void SqliteSettings::Change(const std::string& key, std::optional<Entry> entry) {
    if (readOnly) return;
    pending.insert_or_assign(key, std::move(entry));
}

// Resets and unbinds even after a failure, so the statement is ready for reuse and keeps no
// pointer from BindText. Cleared parameters are NULL, which is why Save may leave the unused value
// column unbound.
bool SqliteSettings::Run(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

bool SqliteSettings::Save(int busyMs) {
    if (readOnly || Unsaved() == 0) return true;
    sqlite3_busy_timeout(db, busyMs);
    // IMMEDIATE takes the write lock at the start, so waiting for another writer, up to `busyMs`,
    // happens here and not halfway through the changes.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The wipe goes first, since DeleteAll dropped what was queued before it: set `a`, DeleteAll,
    // set `b` runs the wipe and then writes `b`.
    if (ok && clearAll) ok = Run(removeAll);
    for (const auto& [key, entry] : pending) {
        if (!ok) break;
        if (!entry) {
            BindText(removeOne, 1, key);
            ok = Run(removeOne);
            continue;
        }
        BindText(upsert, 1, key);
        sqlite3_bind_int(upsert, 2, entry->isInt ? kKindInt : kKindText);
        if (entry->isInt) {
            sqlite3_bind_int64(upsert, 3, entry->intValue);
        } else {
            BindText(upsert, 4, entry->textValue);
        }
        ok = Run(upsert);
    }
    // For a new file the commit hook waits here for the file's sync; if that fails, the commit
    // becomes a rollback and `ok` turns false.
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        if (failing) {
            Log("SETTINGS: saving to '" + path + "' works again; " +
                Plural(Unsaved(), "kept change was", "kept changes were") + " saved");
        }
        pending.clear();
        clearAll = false;
        failing = false;
        retryIn = 0;
        retryEvery = 0;
        return true;
    }
    // Copied before ROLLBACK, which would overwrite the message.
    const std::string reason = sqlite3_errmsg(db);
    // Autocommit is already on when BEGIN failed or SQLite rolled back itself; there is then
    // nothing to undo.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Logged for the first refusal in a row; later ones stay silent until a save works again.
    if (!failing) {
        std::string keys;
        std::size_t named = 0;
        for (const auto& [key, entry] : pending) {
            if (named == kKeysNamed) break;
            keys += (named++ == 0 ? "'" : ", '") + key + "'";
        }
        if (clearAll) keys += std::string(named == 0 ? "" : ", ") + "the removal of every entry";
        if (pending.size() > named)
            keys += " and " + std::to_string(pending.size() - named) + " more";
        Log("SETTINGS: cannot save to '" + path + "' (" + reason + "); " +
            Plural(Unsaved(), "change", "changes") + " (" + keys +
            ") kept in memory and saved again later");
    }
    failing = true;
    return false;
}

// Does not wait out EndFrame's pause between tries.
bool SqliteSettings::Flush() {
    return Save(kFlushBusyMs);
}

void SqliteSettings::EndFrame() {
    if (Unsaved() == 0) return;
    if (retryIn > 0) {
        --retryIn;
        return;
    }
    if (Save(kFrameBusyMs)) return;
    // The pause doubles from 1 up to the cap. With a cap of at least 2, a save refused at frame 10
    // skips 11 and tries at 12; refused again, it skips 13 and 14 and tries at 15.
    retryEvery = std::clamp(retryEvery * 2, 1, kMaxRetryFrames);
    retryIn = retryEvery;
}

int SqliteSettings::GetInt(const std::string& key, int defaultValue) const {
    return cache.GetInt(key, defaultValue);
}

void SqliteSettings::SetInt(const std::string& key, int value) {
    Entry entry{key, true, value, {}};
    // What the store holds is saved or waiting to be: writing it again would cost a sync.
    if (cache.Holds(entry)) return;
    cache.Put(entry);
    Change(key, std::move(entry));
}

std::string SqliteSettings::GetString(const std::string& key,
                                      const std::string& defaultValue) const {
    return cache.GetString(key, defaultValue);
}

void SqliteSettings::SetString(const std::string& key, const std::string& value) {
    Entry entry{key, false, 0, value};
    if (cache.Holds(entry)) return;
    cache.Put(entry);
    Change(key, std::move(entry));
}

bool SqliteSettings::HasKey(const std::string& key) const {
    return cache.HasKey(key);
}

// Queues a DELETE even for a key the cache lacks, which also removes a row Load could not read.
void SqliteSettings::DeleteKey(const std::string& key) {
    cache.DeleteKey(key);
    Change(key, std::nullopt);
}

void SqliteSettings::DeleteAll() {
    cache.DeleteAll();
    if (readOnly) return;
    // The wipe makes these earlier changes pointless, and Save would otherwise replay them after
    // it.
    pending.clear();
    clearAll = true;
}

std::vector<Settings::Entry> SqliteSettings::All() const {
    return cache.All();
}

}  // namespace engine
