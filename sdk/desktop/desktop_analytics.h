#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "sdk/analytics.h"
#include "sdk/callback_queue.h"
#include "sdk/desktop/sqlite_db.h"

namespace sdk::desktop {

// Keeps the analytics log in an SQLite file (WAL). What a frame logs waits in memory and is
// written in one transaction at the frame's Pump, so logging costs no disk access. A file that
// cannot be opened or written costs one "ANALYTICS:" line on stderr; the log is then dropped
// and play goes on.
class DesktopAnalytics final : public Analytics {
  public:
    DesktopAnalytics(std::filesystem::path dbPath, std::shared_ptr<CallbackQueue> queue);
    ~DesktopAnalytics() override;  // writes what is still waiting

    void LogEvent(const std::string& name, const Params& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSignUpMethod(const std::string& value) override;
    void SetCollectionEnabled(bool enabled) override;

    // Writes everything waiting, in one transaction. Pump calls it once per frame.
    void Flush();
    // False once the file failed; nothing is written from then on.
    bool Writable() const { return writable_; }

  private:
    enum class Kind { Event, UserProperty };
    struct Entry {
        Kind kind;
        std::string name;
        std::string value;  // an event's parameters as JSON, or the property's value
    };

    void Append(Kind kind, std::string name, std::string value);
    void Fail(const std::string& what);

    std::filesystem::path path_;
    std::shared_ptr<CallbackQueue> queue_;
    SqliteDb db_;
    SqliteStatement insert_;
    std::vector<Entry> waiting_;
    bool flushPosted_ = false;
    bool collectionEnabled_ = true;
    bool writable_ = false;
};

// Prints the log in order, one JSON object a line:
//   {"name":"level_start","params":{"level":3}}
//   {"user_property":"level","value":"12"}
// False, with an "ANALYTICS:" line on stderr, when the file cannot be read.
bool DumpEvents(const std::filesystem::path& dbPath, std::ostream& out);

}  // namespace sdk::desktop
