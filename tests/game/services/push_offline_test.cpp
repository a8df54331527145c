/*
 * Checks when the daily reminders are scheduled, what they say and when they are cancelled,
 * against a manual clock and a fake notification service. A test makes one or more launches at
 * chosen times; the reminder object acts in the first frame of a launch and compares the day with
 * the one an earlier launch stored. The store and the fake service are kept between launches
 * within a test, so a launch sees what the previous one left. The fake keeps what was sent apart
 * from what is still pending, so a cancelled reminder shows as sent but no longer pending.
 */
#include "game/services/push_offline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/player_pref_manager.h"
#include "tests/game/services/services_fixture.h"

namespace {

using engine::LocalDateTime;
using game::PushOffline;

class PushOfflineTest : public servicestest::ServicesTest {
  protected:
    // A launch at `at`; the reminders are decided in its first frame.
    void LaunchAt(const LocalDateTime& at) {
        // The clock is set before the frame that reads it, since the launch time decides both
        // whether anything is scheduled and for which day.
        clock.Set(at);
        Launch();
        Create<PushOffline>("PushOffline");
        Frames(1);
    }
    std::vector<LocalDateTime> PendingFireTimes() const {
        std::vector<LocalDateTime> times;
        for (const auto& sent : fakes.notifications->pending)
            times.push_back(sent.notification.fireTime);
        return times;
    }
};

LocalDateTime At(int month, int day, int hour, int minute, int second = 0, int year = 2026) {
    return {year, month, day, hour, minute, second};
}

TEST_F(PushOfflineTest, FirstLaunchOfTheDaySchedulesTenNineteenThirteenByTheLaunchHour) {
    struct Case {
        LocalDateTime launch;
        LocalDateTime at10, at19, at13;  // in the order they are sent
    };
    // Outside the 10 o'clock hour, a reminder is for today when its hour is still to come and for
    // tomorrow otherwise: at 14:20, 10:00 and 13:00 go to the 23rd while 19:00 stays on the 22nd.
    // A launch late on 31 December also carries the month and year over.
    const std::vector<Case> cases = {
        {At(12, 22, 8, 30), At(12, 22, 10, 0), At(12, 22, 19, 0), At(12, 22, 13, 0)},
        {At(12, 22, 0, 0), At(12, 22, 10, 0), At(12, 22, 19, 0), At(12, 22, 13, 0)},
        // Seconds of the launch minute are not taken off.
        {At(12, 22, 8, 30, 27), At(12, 22, 10, 0, 27), At(12, 22, 19, 0, 27),
         At(12, 22, 13, 0, 27)},
        // Any launch in the 10 o'clock hour starts all three tomorrow.
        {At(12, 22, 10, 5), At(12, 23, 10, 0), At(12, 23, 19, 0), At(12, 23, 13, 0)},
        {At(12, 22, 11, 45), At(12, 23, 10, 0), At(12, 22, 19, 0), At(12, 22, 13, 0)},
        {At(12, 22, 14, 20), At(12, 23, 10, 0), At(12, 22, 19, 0), At(12, 23, 13, 0)},
        {At(12, 22, 19, 0), At(12, 23, 10, 0), At(12, 23, 19, 0), At(12, 23, 13, 0)},
        {At(12, 31, 23, 59), At(1, 1, 10, 0, 0, 2027), At(1, 1, 19, 0, 0, 2027),
         At(1, 1, 13, 0, 0, 2027)},
    };
    for (const Case& c : cases) {
        // The first two cases fall on the same day, so without an empty store the second would
        // count as a repeat launch and schedule nothing.
        store.DeleteAll();
        fakes.notifications->pending.clear();
        LaunchAt(c.launch);
        const std::string label =
            std::to_string(c.launch.month) + "-" + std::to_string(c.launch.day) + " " +
            std::to_string(c.launch.hour) + ":" + std::to_string(c.launch.minute);
        EXPECT_EQ(PendingFireTimes(), (std::vector<LocalDateTime>{c.at10, c.at19, c.at13}))
            << label;
        EXPECT_EQ(store.GetInt(game::PlayerPrefManager::notificaiton), c.launch.day) << label;
    }
}

TEST_F(PushOfflineTest, RemindersCarryTheirChannelTitleTextIconAndDailyRepeat) {
    LaunchAt(At(12, 22, 8, 30));
    const auto& channels = fakes.notifications->channels;
    ASSERT_EQ(channels.size(), 3u);
    // Ids tell the channels apart, as the last two share a name. Channels and reminders go in the
    // same order, so makeup_id_8 carries the reminder for 19:00.
    const std::vector<std::pair<std::string, std::string>> expectedChannels = {
        {"makeup_id_10", "makeup10"}, {"makeup_id_8", "makeup"}, {"makeup_id_13", "makeup"}};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        EXPECT_EQ(channels[i].id, expectedChannels[i].first);
        EXPECT_EQ(channels[i].name, expectedChannels[i].second);
        EXPECT_EQ(channels[i].description, "Generic notifications");
        EXPECT_EQ(channels[i].importance, sdk::Importance::High);
    }

    struct Expected {
        const char* channel;
        const char* text;
    };
    // The exact bytes: three U+1F48B after a space, three U+1F60D with none before them.
    const Expected expected[] = {
        {"makeup_id_10",
         "Unlock more players, purchase stickers for a better experience! "
         "\xF0\x9F\x92\x8B\xF0\x9F\x92\x8B\xF0\x9F\x92\x8B"},
        {"makeup_id_8",
         "The bull is about to be caught! The bus is waiting for you, and hungry children too! "
         "Join the game now!"},
        {"makeup_id_13",
         "The beautiful island is waiting for you to build. Join the game now!"
         "\xF0\x9F\x98\x8D\xF0\x9F\x98\x8D\xF0\x9F\x98\x8D"},
    };
    const auto& sent = fakes.notifications->sent;
    ASSERT_EQ(sent.size(), 3u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].channelId, expected[i].channel);
        EXPECT_EQ(sent[i].notification.title, "Quillory");
        EXPECT_EQ(sent[i].notification.text, expected[i].text) << expected[i].channel;
        EXPECT_EQ(sent[i].notification.largeIcon, "app_icon");
        // 86400 seconds is 24 hours of 3600, so the reminder comes back daily at the same time.
        EXPECT_EQ(sent[i].notification.repeatIntervalSeconds, 86400);
    }
}

TEST_F(PushOfflineTest, SecondLaunchTheSameDayCancelsEverythingAndTheNextDaySchedulesAgain) {
    LaunchAt(At(12, 22, 8, 30));
    ASSERT_EQ(fakes.notifications->pending.size(), 3u);

    // Taking the difference leaves open how often the first launch cancelled; the second must add
    // exactly one cancel.
    const int cancelsBefore = fakes.notifications->cancelAllCount;
    LaunchAt(At(12, 22, 21, 15));
    EXPECT_TRUE(fakes.notifications->pending.empty());
    EXPECT_EQ(fakes.notifications->cancelAllCount, cancelsBefore + 1);
    EXPECT_EQ(fakes.notifications->sent.size(), 3u) << "nothing new sent";
    EXPECT_EQ(fakes.notifications->channels.size(), 3u) << "no channel registered again";

    LaunchAt(At(12, 22, 23, 0));
    EXPECT_TRUE(fakes.notifications->pending.empty());

    LaunchAt(At(12, 23, 9, 0));
    EXPECT_EQ(PendingFireTimes(), (std::vector<LocalDateTime>{At(12, 23, 10, 0), At(12, 23, 19, 0),
                                                              At(12, 23, 13, 0)}));
    EXPECT_EQ(store.GetInt(game::PlayerPrefManager::notificaiton), 23);
}

TEST_F(PushOfflineTest, SameDayOfAnotherMonthCountsAsASecondLaunch) {
    LaunchAt(At(11, 22, 8, 30));
    // The stored value is the day of the month alone, so 22 from November equals 22 in December,
    // and the second launch cancels the three reminders and sends none.
    LaunchAt(At(12, 22, 8, 30));
    EXPECT_TRUE(fakes.notifications->pending.empty());
    EXPECT_EQ(fakes.notifications->sent.size(), 3u) << "nothing new sent";
}

TEST_F(PushOfflineTest, DuplicateRemindersEachNewDayReplacesThePreviousDaysThree) {
    struct Case {
        const char* name;
        std::vector<LocalDateTime> launches;  // each the first launch of its day
    };
    const std::vector<Case> cases = {
        {"two consecutive days", {At(12, 22, 8, 30), At(12, 23, 8, 30)}},
        {"a week across the new year, at varied hours",
         {At(12, 28, 8, 30), At(12, 29, 10, 5), At(12, 30, 11, 45), At(12, 31, 14, 20),
          At(1, 1, 19, 0, 0, 2027), At(1, 2, 0, 0, 0, 2027), At(1, 3, 23, 59, 0, 2027)}},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        fakes.notifications->pending.clear();
        fakes.notifications->sent.clear();
        for (std::size_t day = 0; day < c.launches.size(); ++day) {
            LaunchAt(c.launches[day]);
            const auto& pending = fakes.notifications->pending;
            const auto& sent = fakes.notifications->sent;
            // The reminders repeat daily, so yesterday's three would go on firing beside today's
            // if they were not cancelled first.
            ASSERT_EQ(pending.size(), 3u) << c.name << ", day " << day + 1;
            ASSERT_EQ(sent.size(), 3 * (day + 1)) << c.name << ", day " << day + 1;
            // The sent list keeps growing within a case: after the second day it holds 6, and the
            // three pending must equal its entries 3 to 5.
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(pending[i].notification.fireTime,
                          sent[sent.size() - 3 + i].notification.fireTime)
                    << c.name << ", day " << day + 1 << ": only that day's reminders pending";
        }
    }
}

TEST_F(PushOfflineTest, RunsOncePerLaunchAndALaterCopyDestroysItself) {
    LaunchAt(At(12, 22, 8, 30));
    PushOffline* first = PushOffline::Instance;
    const int cancelsBefore = fakes.notifications->cancelAllCount;
    // An ObjectRef can be tested after its object is destroyed, which a plain pointer could not.
    engine::ObjectRef<PushOffline> copy = Create<PushOffline>("PushOffline (copy)");
    Frames(5);
    EXPECT_FALSE(copy);
    EXPECT_EQ(PushOffline::Instance, first);
    // A copy that ran would find day 22 stored and cancel the reminders, so an unchanged count and
    // three still pending rule that out.
    EXPECT_EQ(fakes.notifications->cancelAllCount, cancelsBefore)
        << "the copy did not run as a second launch";
    EXPECT_EQ(fakes.notifications->sent.size(), 3u);
    EXPECT_EQ(fakes.notifications->pending.size(), 3u);
}

}  // namespace
