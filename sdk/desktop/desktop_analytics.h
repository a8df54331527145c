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
// cannot be opened costs one "ANALYTICS:" line on stderr; the log is then dropped and play goes
// on. A write the file refuses (locked by another program, disk full) keeps the entries and
// tries again at later Pumps, with one line when it starts failing and one when it works again.
class DesktopAnalytics final : public Analytics {
  public:
    DesktopAnalytics(std::filesystem::path dbPath, std::shared_ptr<CallbackQueue> queue);
    ~DesktopAnalytics() override;  // writes what is still waiting

    void LogEvent(const std::string& name, const Params& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSignUpMethod(const std::string& value) override;
    void SetCollectionEnabled(bool enabled) override;

    // A lock held by another program is waited for this long at a Pump; closing waits longer.
    static constexpr int kFrameBusyMs = 5;
    static constexpr int kClosingBusyMs = 1000;
    static constexpr int kMaxRetryFrames = 60;
    // Entries kept at most while writes are refused; the oldest go first beyond it.
    static constexpr std::size_t kMaxWaiting = 100000;

    // Writes everything waiting, in one transaction. Pump calls it once per frame; after a
    // refused write it is posted again a few frames later.
    void Flush();
    // False when the file could not be opened; nothing is written then.
    bool Writable() const { return writable_; }
    // True while entries wait because the file refused them.
    bool WriteFailing() const { return failing_; }
    std::size_t Waiting() const { return waiting_.size(); }

  private:
    enum class Kind { Event, UserProperty };
    struct Entry {
        Kind kind;
        std::string name;
        std::string value;  // an event's parameters as JSON, or the property's value
    };

    void Append(Kind kind, std::string name, std::string value);
    bool Write(int busyMs);
    void Fail(const std::string& what);

    std::filesystem::path path_;
    std::shared_ptr<CallbackQueue> queue_;
    SqliteDb db_;
    SqliteStatement insert_;
    std::vector<Entry> waiting_;
    bool flushPosted_ = false;
    bool collectionEnabled_ = true;
    bool writable_ = false;
    bool failing_ = false;
    bool dropped_ = false;
    int retryEvery_ = 0;
};

// Prints the log in order, one JSON object a line:
//   {"name":"level_start","params":{"level":3}}
//   {"user_property":"level","value":"12"}
// False, with an "ANALYTICS:" line on stderr, when the file cannot be read.
bool DumpEvents(const std::filesystem::path& dbPath, std::ostream& out);

}  // namespace sdk::desktop
