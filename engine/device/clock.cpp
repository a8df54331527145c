/*
 * Converts between calendar readings and a count of seconds since 1970-01-01, and between readings
 * and text. Sums, weekday lookup and formatting all pass through that count, which is why
 * out-of-range fields come out normalised. Day numbers come from two inverse functions working on
 * 400-year blocks of years that start in March. Parsing goes the other way: a left-to-right reader
 * fills the fields, and range checks reject what the calendar lacks instead of rolling it over.
 */
#include "engine/device/clock.h"

#include <cstdio>
#include <string_view>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds towards minus infinity where C++ division truncates towards zero. FloorDiv(-1, 86400) is
// -1, so the second before 1970 belongs to the previous day. The divisor must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days since 1970-01-01 in the proleptic Gregorian calendar, for a month in 1..12 and any day.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month offsets the same in every year.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // Months are numbered from March = 0, and the 153/5 slope reproduces their 31 and 30 day
    // lengths. January 1 gives (153 * 10 + 2) / 5 = 306 days after March 1.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4 and dayOfEra 135080, so 584388 + 135080 - 719468 is 0.
    return era * 146097 + dayOfEra - 719468;
}

LocalDateTime CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460, the leap day closing
    // the first four years, gives 1459 / 365 = 3 and not 4.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 = March
    LocalDateTime t;
    // Inverts the month formula above: dayOfYear 306 gives shiftedMonth 10, then day 306 - 306 + 1
    // = 1, which is January 1.
    t.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    t.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
    return t;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table directly, so it must be in 1..12; ValidDate tests that before
// calling.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Walks a text left to right; every read either consumes what it expects or fails.
class TextReader {
  public:
    explicit TextReader(std::string_view text) : text(text) {}

    // Stops after maxDigits and leaves further digits for the next read to reject. The value is
    // written and the digits stay consumed even on failure, so callers give up at the first false.
    bool Number(int minDigits, int maxDigits, int* value) {
        int digits = 0;
        int result = 0;
        while (digits < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            result = result * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        *value = result;
        return digits >= minDigits;
    }
    bool Char(char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    }
    bool Word(std::string_view word) {
        // substr shortens the piece near the end of the text, so a cut-off word simply compares
        // unequal.
        if (text.substr(pos, word.size()) != word) return false;
        pos += word.size();
        return true;
    }
    int SkipDigits() {
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            ++pos;
            ++digits;
        }
        return digits;
    }
    bool AtEnd() const { return pos == text.size(); }

  private:
    std::string_view text;
    std::size_t pos = 0;
};

bool ValidDate(const LocalDateTime& t) {
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month);
}

bool ValidTime(const LocalDateTime& t) {
    return t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
           t.second <= 59;
}

// "M/d/yyyy h:mm:ss AM"
std::optional<LocalDateTime> ParseGeneral(std::string_view text) {
    TextReader in(text);
    LocalDateTime t;
    int hour12 = 0;
    if (!(in.Number(1, 2, &t.month) && in.Char('/') && in.Number(1, 2, &t.day) && in.Char('/') &&
          in.Number(4, 4, &t.year) && in.Char(' ') && in.Number(1, 2, &hour12) && in.Char(':') &&
          in.Number(2, 2, &t.minute) && in.Char(':') && in.Number(2, 2, &t.second) &&
          in.Char(' '))) {
        return std::nullopt;
    }
    bool afternoon = false;
    if (in.Word("PM")) {
        afternoon = true;
    } else if (!in.Word("AM")) {
        return std::nullopt;
    }
    if (!in.AtEnd() || hour12 < 1 || hour12 > 12) return std::nullopt;
    // The remainder turns 12 into 0 first: 12 AM becomes 0, 12 PM becomes 12 and 9 PM becomes 21.
    t.hour = hour12 % 12 + (afternoon ? 12 : 0);
    if (!ValidDate(t) || !ValidTime(t)) return std::nullopt;
    return t;
}

// "yyyy-MM-ddTHH:mm:ss" or with a space; a fraction and a zone suffix are read and dropped.
std::optional<LocalDateTime> ParseIso(std::string_view text) {
    TextReader in(text);
    LocalDateTime t;
    if (!(in.Number(4, 4, &t.year) && in.Char('-') && in.Number(2, 2, &t.month) && in.Char('-') &&
          in.Number(2, 2, &t.day) && (in.Char('T') || in.Char(' ')) && in.Number(2, 2, &t.hour) &&
          in.Char(':') && in.Number(2, 2, &t.minute) && in.Char(':') &&
          in.Number(2, 2, &t.second))) {
        return std::nullopt;
    }
    // A point must be followed by at least one digit.
    if (in.Char('.') && in.SkipDigits() == 0) return std::nullopt;
    // A sign is only looked for when there is no Z, and the offset needs its colon. It is checked
    // for range but never applied, so 21:10:28+02:00 stays 21:10:28.
    if (!in.Char('Z') && (in.Char('+') || in.Char('-'))) {
        int zoneHours = 0;
        int zoneMinutes = 0;
        if (!(in.Number(2, 2, &zoneHours) && in.Char(':') && in.Number(2, 2, &zoneMinutes)) ||
            zoneHours > 23 || zoneMinutes > 59) {
            return std::nullopt;
        }
    }
    if (!in.AtEnd() || !ValidDate(t) || !ValidTime(t)) return std::nullopt;
    return t;
}

}  // namespace

std::int64_t LocalDateTime::ToSeconds() const {
    // Months outside 1..12 roll into the year, and every other field rolls over by plain
    // arithmetic, so AddSeconds-style sums work from any reading.
    const std::int64_t monthIndex = static_cast<std::int64_t>(month) - 1;
    // Month 14 of 2025 has index 13 and becomes month 2 of 2026; month 0 has index -1 and becomes
    // December of the year before.
    const std::int64_t days = DaysFromCivil(year + FloorDiv(monthIndex, 12),
                                            monthIndex - FloorDiv(monthIndex, 12) * 12 + 1, day);
    return days * kSecondsPerDay + static_cast<std::int64_t>(hour) * 3600 +
           static_cast<std::int64_t>(minute) * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(std::int64_t seconds) {
    // Flooring keeps secondOfDay in 0..86399 for times before 1970 too.
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
    LocalDateTime t = CivilFromDays(days);
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    return t;
}

int LocalDateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    const std::int64_t days = FloorDiv(ToSeconds(), kSecondsPerDay);
    // Day 0 gives 4, Thursday. The floored remainder stays in 0..6 for negative days: -5 gives -1
    // + 7 = 6, Saturday.
    return static_cast<int>(days + 4 - FloorDiv(days + 4, 7) * 7);
}

std::string FormatGeneralDateTime(const LocalDateTime& time) {
    // Out-of-range fields are rolled over first so the text always reads back.
    const LocalDateTime t = LocalDateTime::FromSeconds(time.ToSeconds());
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", t.month, t.day, t.year, hour12,
                  t.minute, t.second, t.hour < 12 ? "AM" : "PM");
    return text;
}

std::optional<LocalDateTime> ParseDateTime(const std::string& text) {
    // The two forms can't both match, since one needs a slash after one or two digits and the
    // other a dash after four.
    if (auto general = ParseGeneral(text)) return general;
    return ParseIso(text);
}

}  // namespace engine
