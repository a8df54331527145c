#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "sdk/desktop/sqlite_db.h"
#include "sdk/local_notifications.h"

namespace sdk::desktop {

// Keeps the channels and the scheduled notifications in an SQLite file, where they outlive the
// run as they would on a phone; the desktop shows none of them. Texts are stored byte-exact. A
// file that cannot be opened or written costs one "NOTIFY:" line on stderr and play goes on.
class DesktopNotifications final : public LocalNotifications {
  public:
    explicit DesktopNotifications(std::filesystem::path dbPath);

    void RegisterChannel(const Channel& channel) override;
    // A notification for a channel that was never registered is dropped, as the platform does.
    void Send(const Notification& notification, const std::string& channelId) override;
    void CancelAll() override;
    bool Writable() const { return writable_; }

  private:
    void Fail(const std::string& what);

    std::filesystem::path path_;
    SqliteDb db_;
    bool writable_ = false;
};

// "YYYY-MM-DD HH:MM:SS".
std::string FormatFireTime(const engine::LocalDateTime& time);

// Prints the pending notifications, soonest first, one JSON object a line:
//   {"channel":"c","title":"t","text":"x","icon":"app_icon","fire_time":"2026-05-01 10:00:00",
//    "repeat_seconds":86400}
// False, with a "NOTIFY:" line on stderr, when the file cannot be read.
bool DumpNotifications(const std::filesystem::path& dbPath, std::ostream& out);

}  // namespace sdk::desktop
