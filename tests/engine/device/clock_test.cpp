/*
 * Tests the calendar arithmetic behind local dates and the text forms they are written in and read
 * from. Dates are turned into seconds and back, compared with fixed reference values and then
 * swept across four centuries. Tables list the texts that must be read, with their times, and
 * those that must be refused. A final check holds the system clock against UTC.
 */
#include "engine/device/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <span>

#include "engine/device/system_clock.h"

namespace {

using engine::LocalDateTime;

// Leaves the time of day at midnight when only a date is given.
LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return LocalDateTime{year, month, day, hour, minute, second};
}

// Used in failure messages only. It prints the fields as they are, independent of the formatter
// under test.
std::string Show(const LocalDateTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

struct SecondsCase {
    LocalDateTime time;
    // Counted from 1970-01-01 00:00:00 and negative before it.
    std::int64_t seconds;
    // Sunday is 0, so 1970-01-01, a Thursday, is 4.
    int dayOfWeek;
};

// Reference values from an independent proleptic Gregorian implementation.
TEST(LocalDateTimeTest, SecondsAndWeekdaysMatchTheCalendar) {
    // Times before 1970 need division that rounds down: second -1 belongs to day -1 at 23:59:59,
    // while plain integer division would put it in day 0. The same goes for the weekday, as with
    // four days before 1970 giving Sunday, 0.
    const SecondsCase cases[] = {
        {At(1970, 1, 1), 0, 4},
        {At(1969, 12, 31, 23, 59, 59), -1, 3},
        {At(1969, 12, 28), -4 * 86400, 0},
        {At(2000, 3, 1), 951868800, 3},
        {At(2024, 2, 29), 1709164800, 4},
        {At(1900, 3, 1), -2203891200, 4},
        {At(1600, 3, 1), -11670912000, 3},
        {At(1, 1, 1), -62135596800, 1},
        {At(2026, 12, 22, 21, 10, 28), 1797973828, 2},
        {At(9999, 12, 31, 23, 59, 59), 253402300799, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.time));
        EXPECT_EQ(c.time.ToSeconds(), c.seconds);
        EXPECT_EQ(LocalDateTime::FromSeconds(c.seconds), c.time);
        EXPECT_EQ(c.time.DayOfWeek(), c.dayOfWeek);
    }
}

TEST(LocalDateTimeTest, LeapDaysCountOnlyInLeapYears) {
    auto daysBetween = [](const LocalDateTime& a, const LocalDateTime& b) {
        // Both dates are midnights, so the division leaves no remainder.
        return (b.ToSeconds() - a.ToSeconds()) / 86400;
    };
    EXPECT_EQ(daysBetween(At(2024, 1, 1), At(2025, 1, 1)), 366);
    EXPECT_EQ(daysBetween(At(2025, 1, 1), At(2026, 1, 1)), 365);
    // Years divisible by 100 are leap years only if 400 divides them too: 2000 has a 29 February
    // between these dates and 2100 has none.
    EXPECT_EQ(daysBetween(At(2000, 2, 28), At(2000, 3, 1)), 2);
    EXPECT_EQ(daysBetween(At(2100, 2, 28), At(2100, 3, 1)), 1);
    // One hour ends the 28th and the other 24 fill the 29th.
    EXPECT_EQ(At(2024, 2, 28, 23).AddSeconds(25 * 3600), At(2024, 3, 1));
    EXPECT_EQ(At(2025, 3, 1).AddSeconds(-1), At(2025, 2, 28, 23, 59, 59));
}

TEST(LocalDateTimeTest, EveryReadingOfFourCenturiesSurvivesSecondsAndText) {
    // A step of two days and a few odd hours, minutes and seconds visits every hour of the day.
    const std::int64_t start = At(1999, 12, 30).ToSeconds();
    // The range is longer than the 400 years after which the calendar repeats, so it holds both
    // kinds of century year.
    const std::int64_t end = At(2401, 3, 2).ToSeconds();
    int failures = 0;
    // Gives up after five failures, so that a broken conversion does not flood the output with
    // tens of thousands of messages.
    for (std::int64_t s = start; s < end && failures < 5; s += 2 * 86400 + 7 * 3600 + 13 * 60 + 7) {
        const LocalDateTime t = LocalDateTime::FromSeconds(s);
        if (t.ToSeconds() != s) {
            ADD_FAILURE() << Show(t) << " is not " << s;
            ++failures;
        }
        const std::string text = engine::FormatGeneralDateTime(t);
        // A refused text gives an empty optional, which is unequal to any time and so counts as a
        // failure too.
        if (engine::ParseDateTime(text) != t) {
            ADD_FAILURE() << text << " does not read back as " << Show(t);
            ++failures;
        }
    }
}

struct FormatCase {
    LocalDateTime time;
    const char* text;
};

// Each reads back as the time it was written from.
const FormatCase kGeneralForms[] = {
    {At(2026, 12, 22, 21, 10, 28), "12/22/2026 9:10:28 PM"},
    {At(2026, 1, 5, 0, 0, 0), "1/5/2026 12:00:00 AM"},
    {At(2026, 1, 5, 0, 59, 59), "1/5/2026 12:59:59 AM"},
    {At(2026, 7, 4, 12, 0, 0), "7/4/2026 12:00:00 PM"},
    {At(2026, 7, 4, 11, 59, 59), "7/4/2026 11:59:59 AM"},
    {At(2026, 7, 4, 23, 5, 9), "7/4/2026 11:05:09 PM"},
    {At(2024, 2, 29, 1, 2, 3), "2/29/2024 1:02:03 AM"},
    {At(999, 10, 10, 13, 0, 0), "10/10/0999 1:00:00 PM"},
};

TEST(DateTimeTextTest, FormatsTheGeneralForm) {
    // The hour runs from 1 to 12: 0 is written as 12 AM, 12 as 12 PM and 21 as 9 PM. Month, day
    // and hour are not padded, but the year has four digits.
    for (const auto& c : kGeneralForms) EXPECT_EQ(engine::FormatGeneralDateTime(c.time), c.text);
    // Out-of-range fields roll over, so the text still reads back.
    EXPECT_EQ(engine::FormatGeneralDateTime(At(2026, 12, 31, 24, 0, 0)), "1/1/2027 12:00:00 AM");
}

// Read, but never written: padded fields, and ISO 8601 with its fraction and zone dropped.
const FormatCase kOtherForms[] = {
    {At(2026, 1, 5, 9, 0, 0), "01/05/2026 09:00:00 AM"},
    {At(2026, 12, 22, 21, 10, 28), "2026-12-22T21:10:28"},
    {At(2026, 12, 22, 21, 10, 28), "2026-12-22 21:10:28"},
    {At(2026, 12, 22, 21, 10, 28), "2026-12-22T21:10:28.5"},
    {At(2026, 12, 22, 21, 10, 28), "2026-12-22T21:10:28.1234567Z"},
    {At(2026, 12, 22, 21, 10, 28), "2026-12-22T21:10:28Z"},
    {At(2026, 12, 22, 21, 10, 28), "2026-12-22T21:10:28+02:00"},
    {At(2026, 12, 22, 21, 10, 28), "2026-12-22 21:10:28.250-05:30"},
    {At(2000, 2, 29, 0, 0, 0), "2000-02-29T00:00:00"},
};

TEST(DateTimeTextTest, ParsesTheGeneralFormAndIsoForms) {
    using Table = std::span<const FormatCase>;
    // Spans let one loop run over two arrays of different length.
    for (Table table : {Table(kGeneralForms), Table(kOtherForms)}) {
        for (const auto& c : table) {
            const auto parsed = engine::ParseDateTime(c.text);
            // ASSERT stops the test here, since the next line would otherwise read an empty
            // optional.
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(*parsed, c.time) << c.text << " read as " << Show(*parsed);
        }
    }
}

TEST(DateTimeTextTest, RejectsEverythingElse) {
    // Most entries break a single rule: a day the month does not have, an hour outside 1 to 12, a
    // missing digit, a space too many or something left over at the end. A zone offset is dropped
    // when read but must still be well formed, so "+0200" and "+25:00" are refused.
    const char* const rejects[] = {
        "",
        "13/1/2026 1:00:00 AM",
        "0/1/2026 1:00:00 AM",
        "2/30/2026 1:00:00 AM",
        "2/29/2025 1:00:00 AM",
        "4/31/2026 1:00:00 AM",
        "1/1/2026 13:00:00 PM",
        "1/1/2026 0:00:00 AM",
        "1/1/2026 1:60:00 AM",
        "1/1/2026 1:00:60 PM",
        "1/1/2026 1:5:00 PM",
        "1/1/2026 1:00:00",
        "1/1/2026 1:00:00 am",
        "1/1/2026 1:00:00 XM",
        "1/1/26 1:00:00 AM",
        "123/1/2026 1:00:00 AM",
        " 1/1/2026 1:00:00 AM",
        "1/1/2026 1:00:00 AM ",
        "1/1/2026  1:00:00 AM",
        "2026-13-01T00:00:00",
        "2026-02-29T00:00:00",
        "1900-02-29T00:00:00",
        "2026-01-01T24:00:00",
        "2026-01-01T00:00",
        "2026-01-01",
        "2026-1-01T00:00:00",
        "2026-01-01X00:00:00",
        "2026-01-01T00:00:00.",
        "2026-01-01T00:00:00+0200",
        "2026-01-01T00:00:00+25:00",
        "2026-01-01T00:00:00ZZ",
        "2026-01-01T00:00:00 PM",
        "yesterday",
    };
    for (const char* text : rejects)
        EXPECT_FALSE(engine::ParseDateTime(text)) << '"' << text << '"';
}

// Zone offsets stay within 14 hours, so the local reading is within a day of UTC.
TEST(SystemClockTest, ReadsTheLocalWallClock) {
    const std::int64_t utc = std::time(nullptr);
    const LocalDateTime now = engine::SystemClock().Now();
    // ToSeconds treats the local reading as if it were UTC, so the difference is the zone offset,
    // of either sign. The extra hour leaves room for the time between the two readings.
    EXPECT_LT(std::llabs(now.ToSeconds() - utc), 15 * 3600) << Show(now);
}

}  // namespace
