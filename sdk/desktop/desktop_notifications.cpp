/*
 * Writes channels and scheduled notifications to an SQLite file and prints the notifications back.
 * The constructor opens the file and sets writable_, which RegisterChannel, Send and CancelAll
 * test before they touch the database. The first failure goes through Fail, which reports it,
 * clears writable_ and closes the file, so later calls do nothing. A channel must be registered
 * before Send accepts a notification for it. DumpNotifications stands apart: it opens the file
 * read-only through its own connection.
 */
#include "sdk/desktop/desktop_notifications.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

namespace sdk::desktop {

namespace {

// Handed to the open in the constructor, so it also meets files that already have the tables. No
// foreign key ties notifications.channel to channels; Send checks that itself. AUTOINCREMENT does
// not hand out an id again, even after CancelAll, so ids follow the order of sending.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS channels("
    " id TEXT PRIMARY KEY, name TEXT NOT NULL, importance TEXT NOT NULL,"
    " description TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL, title TEXT NOT NULL,"
    " text TEXT NOT NULL, icon TEXT NOT NULL,"
    " fire_time TEXT NOT NULL,"  // local time, "YYYY-MM-DD HH:MM:SS", so text order is time order
    " repeat_seconds INTEGER NOT NULL);";

}  // namespace

std::string FormatFireTime(const engine::LocalDateTime& time) {
    // Zero padding is what makes the texts sort by time: unpadded, "2026-10-1" would come before
    // "2026-5-1", as '1' is less than '5'. A text too long for the buffer is cut, not overrun.
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return text;
}

DesktopNotifications::DesktopNotifications(std::filesystem::path dbPath)
    : path_(std::move(dbPath)) {
    // As the analytics log: a commit goes to the disk with the log's next sync, so scheduling a
    // day's reminders does not wait for the disk once per statement.
    if (!db_.OpenWritable(path_, SqliteDb::Sync::Normal, kSchema)) {
        Fail("cannot open");
        return;
    }
    writable_ = true;
}

void DesktopNotifications::RegisterChannel(const Channel& channel) {
    if (!writable_) return;
    SqliteStatement upsert;
    // Registering an id again updates its row in place, so the latest name, importance and
    // description hold.
    bool ok = upsert.Prepare(db_,
                             "INSERT INTO channels(id, name, importance, description)"
                             " VALUES(?, ?, ?, ?) ON CONFLICT(id) DO UPDATE SET"
                             " name = excluded.name, importance = excluded.importance,"
                             " description = excluded.description");
    if (ok) {
        upsert.BindText(1, channel.id);
        upsert.BindText(2, channel.name);
        upsert.BindText(3, ImportanceName(channel.importance));
        upsert.BindText(4, channel.description);
        ok = upsert.Run();
    }
    if (!ok) Fail("cannot write");
}

void DesktopNotifications::Send(const Notification& notification, const std::string& channelId) {
    if (!writable_) return;
    SqliteStatement find;
    if (!find.Prepare(db_, "SELECT 1 FROM channels WHERE id = ?")) return Fail("cannot read");
    find.BindText(1, channelId);
    // No row means either an unknown channel or a failed read, and Failed() tells them apart. An
    // unknown channel costs this one notification; a failed read ends all writing.
    if (!find.StepRow()) {
        if (find.Failed()) return Fail("cannot read");
        std::cerr << "NOTIFY: channel '" << channelId << "' is not registered, notification '"
                  << notification.title << "' dropped\n";
        return;
    }
    SqliteStatement insert;
    bool ok = insert.Prepare(db_,
                             "INSERT INTO notifications(channel, title, text, icon, fire_time,"
                             " repeat_seconds) VALUES(?, ?, ?, ?, ?, ?)");
    if (ok) {
        insert.BindText(1, channelId);
        insert.BindText(2, notification.title);
        insert.BindText(3, notification.text);
        insert.BindText(4, notification.largeIcon);
        insert.BindText(5, FormatFireTime(notification.fireTime));
        // A negative interval is stored as 0: -5 becomes 0, 86400 stays 86400.
        insert.BindInt64(6, std::max<std::int64_t>(notification.repeatIntervalSeconds, 0));
        ok = insert.Run();
    }
    if (!ok) Fail("cannot write");
}

void DesktopNotifications::CancelAll() {
    // Channels stay registered, so Send still accepts notifications for them afterwards.
    if (writable_ && !db_.Exec("DELETE FROM notifications")) Fail("cannot write");
}

void DesktopNotifications::Fail(const std::string& what) {
    std::cerr << "NOTIFY: " << what << " " << path_ << " (" << db_.Error()
              << "); notifications are not kept from now on\n";
    // Nothing sets this back to true. The caller may still hold a prepared statement; Close uses
    // sqlite3_close_v2, which keeps the connection alive until that statement is finalized.
    writable_ = false;
    db_.Close();
}

bool DumpNotifications(const std::filesystem::path& dbPath, std::ostream& out) {
    SqliteDb db;
    SqliteStatement select;
    // LacksTable is true only when its lookup worked, so an unreadable file goes on to the error
    // below instead of passing for an empty list.
    if (db.Open(dbPath, true) && db.LacksTable("notifications")) return true;  // killed first
    if (!db.IsOpen() ||
        !select.Prepare(db,
                        "SELECT channel, title, text, icon, fire_time, repeat_seconds"
                        " FROM notifications ORDER BY fire_time, id")) {
        std::cerr << "NOTIFY: cannot read " << dbPath << " (" << db.Error() << ")\n";
        return false;
    }
    while (select.StepRow()) {
        nlohmann::ordered_json line;
        line["channel"] = select.ColumnText(0);
        line["title"] = select.ColumnText(1);
        line["text"] = select.ColumnText(2);
        line["icon"] = select.ColumnText(3);
        line["fire_time"] = select.ColumnText(4);
        line["repeat_seconds"] = select.ColumnInt64(5);
        // Stored texts need not be valid UTF-8: the replace handler writes U+FFFD for bad bytes,
        // where dump would otherwise throw. Indent -1 keeps each object on one line.
        out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    }
    // The loop ends at the last row and on an error alike. After an error the lines already
    // printed stay in `out`, so the return value tells that the list is incomplete.
    if (select.Failed()) {
        std::cerr << "NOTIFY: cannot read " << dbPath << " (" << db.Error() << ")\n";
        return false;
    }
    return true;
}

}  // namespace sdk::desktop
