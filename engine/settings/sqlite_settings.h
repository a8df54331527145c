#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/settings/memory_settings.h"
#include "engine/settings/settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The desktop store: one SQLite file in write-ahead-log mode, each write its own committed
// transaction before the call returns. Reads come from a copy loaded at open. A write the disk
// refuses (full, read-only, locked) is logged and kept in memory for the rest of the run.
class SqliteSettings : public Settings {
  public:
    // Opens or creates the file, and its folder when missing. Null, with a one-line message
    // naming the file in *error (when given), if the file cannot be used as a settings store.
    static std::unique_ptr<SqliteSettings> Open(const std::string& path, std::string* error);

    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<Entry> All() const override;

    const std::string& Path() const { return path; }

  private:
    SqliteSettings(std::string path, sqlite3* db);
    bool Prepare(std::string* error);
    bool Load(std::string* error);
    // Steps a bound write statement to its end and resets it; logs a refused write.
    void Write(sqlite3_stmt* statement, const std::string& what);

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* removeOne = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    MemorySettings cache;
};

}  // namespace engine
