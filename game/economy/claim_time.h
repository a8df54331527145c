#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/device/clock.h"

namespace game {

// The 24-hour wait of the timed rewards (daily reward, reward streak, the shop's free gold). The
// last claim is stored as local time in the culture's general date-time text under the reward's
// key; a claim is possible again once a whole day has passed.
//
// Readings that are not an ordinary "less than a day ago":
// - nothing stored, or text no parser reads (another culture's form, a damaged value): claimable
//   now, as if never claimed; the claim then writes a readable time.
// - a claim a day or more in the future (the clock set back by a day or more): claimable now.
// - a claim in the future by less than a day (the clock set back a little): the claim is taken as
//   made now and the stored time is moved to now, so the wait is one day from here and the
//   countdown never shows more than 24 hours.
struct ClaimCheck {
    bool canClaim = true;
    // Time left until the next claim as "h:m:s" without leading zeros; empty when claimable.
    std::string timeLeft;
    // The stored time as read, when it could be read.
    std::optional<engine::LocalDateTime> lastClaimed;
};

class ClaimTime {
  public:
    static constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

    // The check against the device clock; may move a slightly-future stored time to now.
    static ClaimCheck Check(const std::string& key);
    // The same rule on given values, writing nothing. `moveToNow` is set when the stored time
    // should be replaced by `now`.
    static ClaimCheck Evaluate(const std::string& stored, const engine::LocalDateTime& now,
                               bool* moveToNow = nullptr);
    // Stores the device's local time now as the last claim.
    static void Store(const std::string& key);

    // "{0}:{1}:{2}" of a span in whole hours, minutes and seconds: 3789 -> "1:3:9".
    static std::string FormatLeft(std::int64_t seconds);
};

}  // namespace game
