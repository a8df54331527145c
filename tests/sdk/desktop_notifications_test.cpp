#include "sdk/desktop/desktop_notifications.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/sdk/temp_dir.h"

namespace {

using sdk::desktop::DesktopNotifications;

constexpr const char* kKiss =
    "Unlock more players! \xf0\x9f\x92\x8b\xf0\x9f\x92\x8b\xf0\x9f\x92\x8b";
constexpr const char* kHeart = "Join the game now!\xf0\x9f\x98\x8d\xf0\x9f\x98\x8d\xf0\x9f\x98\x8d";

class DesktopNotificationsTest : public testing::Test {
  protected:
    // Reads through the file rather than the object, so it works both while a DesktopNotifications
    // is open and after it is gone.
    std::string Dump() const {
        std::ostringstream out;
        EXPECT_TRUE(sdk::desktop::DumpNotifications(dbPath, out));
        return out.str();
    }

    static sdk::Notification Reminder(const char* text, engine::LocalDateTime at) {
        // 86400 seconds is 24 * 60 * 60, a daily repeat.
        return {"Quillory", text, "app_icon", at, 86400};
    }

    sdktest::TempDir dir;
    std::filesystem::path dbPath = dir / "notifications.db";
};

// The order of the dump can only come from the fire times. The reminders are sent as 10, 8, 13 and
// would sort by id text as 10, 13, 8, but the earliest is number 8 on 1 May, followed by 10 and 13
// on 2 May.
TEST_F(DesktopNotificationsTest, ScheduledRemindersDumpSoonestFirstWithTextsByteExact) {
    {
        DesktopNotifications notifications(dbPath);
        ASSERT_TRUE(notifications.Writable());
        for (const char* id : {"makeup_id_10", "makeup_id_8", "makeup_id_13"}) {
            notifications.RegisterChannel(
                {id, "makeup", sdk::Importance::High, "Generic notifications"});
        }
        notifications.Send(Reminder(kKiss, {2026, 5, 2, 10, 0, 0}), "makeup_id_10");
        notifications.Send(Reminder("Evening", {2026, 5, 1, 19, 0, 0}), "makeup_id_8");
        notifications.Send(Reminder(kHeart, {2026, 5, 2, 13, 0, 0}), "makeup_id_13");
    }
    // Read back in a later run, as a tester would.
    EXPECT_EQ(Dump(),
              "{\"channel\":\"makeup_id_8\",\"title\":\"Quillory\",\"text\":\"Evening\","
              "\"icon\":\"app_icon\",\"fire_time\":\"2026-05-01 19:00:00\","
              "\"repeat_seconds\":86400}\n"
              "{\"channel\":\"makeup_id_10\",\"title\":\"Quillory\",\"text\":\"" +
                  std::string(kKiss) +
                  "\",\"icon\":\"app_icon\",\"fire_time\":\"2026-05-02 10:00:00\","
                  "\"repeat_seconds\":86400}\n"
                  "{\"channel\":\"makeup_id_13\",\"title\":\"Quillory\",\"text\":\"" +
                  std::string(kHeart) +
                  "\",\"icon\":\"app_icon\",\"fire_time\":\"2026-05-02 13:00:00\","
                  "\"repeat_seconds\":86400}\n");
}

TEST_F(DesktopNotificationsTest, CancelAllEmptiesThePendingListAndChannelsStay) {
    {
        DesktopNotifications notifications(dbPath);
        notifications.RegisterChannel({"c", "c", sdk::Importance::High, "d"});
        notifications.Send(Reminder("a", {2026, 1, 1, 10, 0, 0}), "c");
        notifications.CancelAll();
        // Dumped while the object is still open, so cancelling must have reached the file already
        // and not wait for the destructor.
        EXPECT_EQ(Dump(), "");
    }
    // This run registers nothing. Its Send is accepted only because channel "c" was kept in the
    // file by the run before and survived CancelAll.
    DesktopNotifications nextRun(dbPath);
    // A repeat of 0 is dumped as 0, and the single-digit month, day, hour, minute and second must
    // be padded to two digits, as in 08:05:09.
    nextRun.Send({"t", "once", "app_icon", {2026, 1, 2, 8, 5, 9}, 0}, "c");
    EXPECT_EQ(Dump(),
              "{\"channel\":\"c\",\"title\":\"t\",\"text\":\"once\",\"icon\":\"app_icon\","
              "\"fire_time\":\"2026-01-02 08:05:09\",\"repeat_seconds\":0}\n");
}

// The message names the channel, and the empty dump shows that the notification was not stored.
TEST_F(DesktopNotificationsTest, NotificationOnAnUnregisteredChannelIsDroppedWithAMessage) {
    DesktopNotifications notifications(dbPath);
    testing::internal::CaptureStderr();
    notifications.Send(Reminder("a", {2026, 1, 1, 10, 0, 0}), "nowhere");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("NOTIFY: channel 'nowhere' is not registered", 0), 0u) << err;
    EXPECT_EQ(Dump(), "");
}

TEST_F(DesktopNotificationsTest, UnusableFileLogsOnceAndCallsGoOn) {
    // The parent of this path is a regular file, so no database can be opened or created there.
    const auto path = dir.Write("plain", "x") / "notifications.db";
    // Starts before the constructor, which reports the failure. The three calls after it must add
    // no message of their own.
    testing::internal::CaptureStderr();
    DesktopNotifications notifications(path);
    notifications.RegisterChannel({"c", "c", sdk::Importance::High, "d"});
    notifications.Send(Reminder("a", {2026, 1, 1, 10, 0, 0}), "c");
    notifications.CancelAll();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(notifications.Writable());
    EXPECT_EQ(err.rfind("NOTIFY: cannot open", 0), 0u) << err;
    EXPECT_EQ(err.find("NOTIFY:", 1), std::string::npos) << err;
}

}  // namespace
