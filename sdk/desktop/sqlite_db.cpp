/*
 * Wraps an SQLite connection and its prepared statements so that failures come back as false, with
 * a message kept on the SqliteDb. Open or OpenWritable comes first; a SqliteStatement is then
 * prepared on the connection, bound, and either stepped row by row or run to its end. A statement
 * keeps a pointer to its SqliteDb, which must outlive its use. StepRow returns false at the end
 * and on an error alike, so callers ask Failed().
 */
#include "sdk/desktop/sqlite_db.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/settings/new_file_sync.h"
#include "engine/settings/sqlite_files.h"

namespace sdk::desktop {

bool SqliteDb::Open(const std::filesystem::path& path, bool readOnly) {
    Close();
    if (!readOnly) return OpenAs(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        error_ = "no such file";
        return false;
    }
    // The log's index as a killed program left it is read without a change; only when that
    // fails is SQLite let rebuild it.
    constexpr int kFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    // SQLite opens lazily, so the count query forces a real read; without it a log that cannot be
    // read this way would fail only later, and the fallback would not be tried.
    if (OpenAs(engine::ReadOnlyUri(path.string()), kFlags) &&
        Exec("SELECT count(*) FROM sqlite_master"))
        return true;
    return OpenAs(engine::ReadOnlyUriRebuildingIndex(path.string()), kFlags);
}

bool SqliteDb::OpenAs(const std::string& name, int flags) {
    Close();
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. It holds the message and still
        // has to be closed, so the text is taken first.
        error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        Close();
        return false;
    }
    // A busy file (another copy of the game writing) waits a moment rather than failing at once.
    sqlite3_busy_timeout(db_, 50);
    return true;
}

bool SqliteDb::OpenWritable(const std::filesystem::path& path, Sync sync, const char* schema) {
    if (!Open(path, false)) return false;
    SqliteStatement objects;
    if (!objects.Prepare(*this, "SELECT count(*) FROM sqlite_master") || !objects.StepRow())
        return false;
    const bool fresh = objects.ColumnInt64(0) == 0;
    // An unfinished SELECT holds a read transaction, which would stand in the way of the change to
    // WAL below.
    objects.Finalize();
    const char* level =
        sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    // A file with no schema objects gets its tables with syncing off, and the requested level
    // follows once the schema stands. A file that already has objects gets its level at once.
    if (!Exec(fresh ? "PRAGMA synchronous=OFF" : level) || !Exec("PRAGMA journal_mode=WAL") ||
        !Exec(schema)) {
        return false;
    }
    if (!fresh) return true;
    newFileSync_ = std::make_unique<engine::NewFileSync>(db_);
    return Exec(level);
}

void SqliteDb::SetBusyTimeout(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

bool SqliteDb::InTransaction() const {
    // Autocommit is off between BEGIN and its COMMIT or ROLLBACK.
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

bool SqliteDb::LacksTable(std::string_view table) {
    SqliteStatement find;
    if (!find.Prepare(*this, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"))
        return false;
    find.BindText(1, table);
    // Absence is claimed only when the query ran and found nothing; a failed lookup answers false.
    return !find.StepRow() && !find.Failed();
}

void SqliteDb::Close() {
    // Built on db_, so it goes while the handle is still open.
    newFileSync_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteDb::Exec(const char* sql) {
    if (!db_) return false;
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied here and then freed; sqlite3_free accepts
        // null.
        error_ = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqliteStatement::Prepare(SqliteDb& db, const char* sql) {
    // Releases an earlier statement, so one object can be prepared again.
    Finalize();
    db_ = &db;
    failed_ = false;
    if (!db.Handle() || sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        db.SetError(db.Handle() ? sqlite3_errmsg(db.Handle()) : "database not open");
        Finalize();
        return false;
    }
    return true;
}

void SqliteStatement::Finalize() {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary such as
    // FormatFireTime's result may go before the statement runs. Parameters count from 1, result
    // columns from 0.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::BindInt64(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}

bool SqliteStatement::StepRow() {
    if (!stmt_) {
        failed_ = true;
        return false;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        failed_ = true;
        db_->SetError(sqlite3_errmsg(db_->Handle()));
    }
    return false;
}

bool SqliteStatement::Run() {
    failed_ = false;
    // Rows are stepped over and discarded. The Reset that follows leaves failed_ alone, so the
    // outcome survives it, and clears the bindings for the next use.
    while (StepRow()) {
    }
    Reset();
    return !failed_;
}

void SqliteStatement::Reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string_view SqliteStatement::ColumnText(int index) const {
    // The text is fetched before its byte count, as fetching may convert the value. The view
    // points into SQLite's memory and ends with the next step, reset or finalize; NULL gives an
    // empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))};
}

std::int64_t SqliteStatement::ColumnInt64(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

}  // namespace sdk::desktop
