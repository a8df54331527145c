#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/settings/new_file_sync.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sdk::desktop {

// A small owner of one SQLite connection; errors come back as text for the caller's log line.
class SqliteDb {
  public:
    SqliteDb() = default;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;
    ~SqliteDb() { Close(); }

    enum class Sync { Normal, Full };

    // Read-only never creates the file.
    bool Open(const std::filesystem::path& path, bool readOnly);
    // Opens, creating when missing, a file in write-ahead-log mode with the given sync level and
    // runs `schema` on it. A new file is laid out without syncs, then synced once, beside the
    // caller, before its first commit: until that sync a power cut can only lose a file that held
    // nothing.
    bool OpenWritable(const std::filesystem::path& path, Sync sync, const char* schema);
    // How long a write waits for another program's lock before it fails.
    void SetBusyTimeout(int milliseconds);
    // True between a BEGIN and its COMMIT or ROLLBACK.
    bool InTransaction() const;
    // True when the file reads but holds no table of that name, as one a program was killed in
    // before it laid the file out.
    bool LacksTable(std::string_view table);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    bool Exec(const char* sql);
    // The last failure, e.g. "unable to open database file".
    const std::string& Error() const { return error_; }
    sqlite3* Handle() const { return db_; }
    void SetError(std::string error) { error_ = std::move(error); }

  private:
    bool OpenAs(const std::string& name, int flags);

    sqlite3* db_ = nullptr;
    std::unique_ptr<engine::NewFileSync> newFileSync_;
    std::string error_;
};

class SqliteStatement {
  public:
    SqliteStatement() = default;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement() { Finalize(); }

    bool Prepare(SqliteDb& db, const char* sql);
    void Finalize();
    bool IsPrepared() const { return stmt_ != nullptr; }
    // Parameters count from 1; text is bound byte-exact.
    void BindText(int index, std::string_view text);
    void BindInt64(int index, std::int64_t value);
    // True while a row is available; Failed() tells an error from the end of the rows.
    bool StepRow();
    // Runs a statement that returns no rows, then resets it for the next binding.
    bool Run();
    void Reset();
    bool Failed() const { return failed_; }
    std::string_view ColumnText(int index) const;
    std::int64_t ColumnInt64(int index) const;

  private:
    SqliteDb* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
};

}  // namespace sdk::desktop
