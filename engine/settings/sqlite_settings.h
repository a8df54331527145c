#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/settings/memory_settings.h"
#include "engine/settings/settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class NewFileSync;

// The desktop store: one SQLite file in write-ahead-log mode with full syncs. Reads come from a
// copy loaded at open, and see every write at once. Writes wait in memory until the next save
// (the end of the frame, Flush, or closing), which writes them all in one transaction with one
// sync. A save the disk refuses (full, read-only, locked) keeps the changes for a later one: it
// logs one line when saving starts failing and one when it works again.
class SqliteSettings : public Settings {
  public:
    // A lock held by another program is waited for this long by a frame's save; a later frame
    // tries again, spaced out up to kMaxRetryFrames apart while the refusal lasts.
    static constexpr int kFrameBusyMs = 5;
    static constexpr int kMaxRetryFrames = 60;
    // Flush and closing wait longer: the game is not drawing then.
    static constexpr int kFlushBusyMs = 1000;

    // Opens or creates the file, and its folder when missing. Null, with a one-line message
    // naming the file in *error (when given), if the file cannot be used as a settings store.
    static std::unique_ptr<SqliteSettings> Open(const std::string& path, std::string* error);
    // Opens the file for reading only: nothing on disk is made or changed, and writes to the
    // store stay in memory. A missing file, or one without the settings table, reads as empty.
    // A save left in the write-ahead log by a killed game is read. Null, with a message, when
    // the file is not a database or holds a settings table of another shape.
    static std::unique_ptr<SqliteSettings> OpenReadOnly(const std::string& path,
                                                        std::string* error);

    ~SqliteSettings() override;  // saves what is still waiting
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

    bool Flush() override;
    void EndFrame() override;
    bool SaveFailing() const override { return failing; }

    const std::string& Path() const { return path; }
    // Changes waiting for a save (a DeleteAll counts as one).
    std::size_t Unsaved() const { return pending.size() + (clearAll ? 1 : 0); }

  private:
    SqliteSettings(std::string path, sqlite3* db, bool readOnly);
    static std::unique_ptr<SqliteSettings> ReadOnlyFrom(const std::string& path,
                                                        const std::string& uri, std::string* error);
    bool Prepare(std::string* error);
    bool Load(std::string* error);
    void Change(const std::string& key, std::optional<Entry> entry);
    // Writes every waiting change in one transaction, waiting up to busyMs for a lock.
    bool Save(int busyMs);
    bool Run(sqlite3_stmt* statement);

    std::string path;
    sqlite3* db = nullptr;
    bool readOnly = false;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* removeOne = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::unique_ptr<NewFileSync> newFileSync;  // a new file's first sync, until it is closed
    MemorySettings cache;
    // Key to its new entry, or to nothing when removed. A DeleteAll clears the table first.
    std::map<std::string, std::optional<Entry>> pending;
    bool clearAll = false;
    bool failing = false;
    int retryIn = 0;     // frames to let pass before the next frame's save
    int retryEvery = 0;  // the spacing now, doubled at each refusal
};

}  // namespace engine
