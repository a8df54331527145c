#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A wall-clock reading in the device's local time (no zone attached).
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Seconds since 1970-01-01 00:00:00 of the same (local) calendar; lets callers add and
    // compare times without a zone.
    std::int64_t ToSeconds() const;
    static LocalDateTime FromSeconds(std::int64_t seconds);
    LocalDateTime AddSeconds(std::int64_t seconds) const {
        return FromSeconds(ToSeconds() + seconds);
    }
    int DayOfWeek() const;  // 0 = Sunday
    bool operator==(const LocalDateTime&) const = default;
    auto operator<=>(const LocalDateTime&) const = default;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
};

// The culture's general date-time text: "M/d/yyyy h:mm:ss AM" or "PM", e.g. "12/22/2026 9:10:28
// PM".
std::string FormatGeneralDateTime(const LocalDateTime& t);
// Reads the general form back; also accepts ISO 8601 ("2026-12-22T21:10:28", "2026-12-22 21:10:28",
// an optional fraction and zone suffix are ignored). Empty on anything else.
std::optional<LocalDateTime> ParseDateTime(const std::string& text);

}  // namespace engine
