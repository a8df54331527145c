// The 24-hour wait of the timed rewards, read from the stored claim time.
#include "game/economy/claim_time.h"

#include <gtest/gtest.h>

namespace {

using engine::LocalDateTime;
using game::ClaimTime;

// A fixed present keeps the expected waits independent of the machine's clock.
const LocalDateTime kNow{2026, 12, 23, 9, 0, 0};

// Gives the stored text for a moment before kNow. A negative argument lies in the future:
// Written(-5 * kH) is 14:00 on the same day.
std::string Written(std::int64_t secondsAgo) {
    return engine::FormatGeneralDateTime(kNow.AddSeconds(-secondsAgo));
}

struct StoredCase {
    const char* name;
    std::string stored;
    bool canClaim;
    const char* timeLeft;  // "" while claimable
    bool moveToNow;
};

class StoredTimeTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredTimeTest, DecidesTheClaimAndTheTimeLeft) {
    const StoredCase& c = GetParam();
    // Starts as true so that the rows expecting false prove that Evaluate clears the flag itself.
    bool move = true;
    const game::ClaimCheck check = ClaimTime::Evaluate(c.stored, kNow, &move);
    EXPECT_EQ(check.canClaim, c.canClaim);
    EXPECT_EQ(check.timeLeft, c.timeLeft);
    EXPECT_EQ(move, c.moveToNow);
}

constexpr std::int64_t kH = 3600;

// The time left is 24 hours less the time since the claim: 23:59:00 ago leaves 60 seconds,
// "0:1:0", and 21:00 the day before leaves "12:0:0". At exactly 24 hours the wait is over. Text
// that cannot be read counts as claimable, so a damaged save never locks the reward.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredTimeTest,
    ::testing::Values(
        StoredCase{"never_claimed", "", true, "", false},
        StoredCase{"unreadable", "23.12.2026 09:00:00", true, "", false},
        StoredCase{"damaged", "12/23/2026 9:xx:00 AM", true, "", false},
        StoredCase{"just_claimed", Written(0), false, "24:0:0", false},
        StoredCase{"one_minute_short_of_a_day", Written(23 * kH + 59 * 60), false, "0:1:0", false},
        StoredCase{"no_leading_zeros", Written(24 * kH - (5 * kH + 3 * 60 + 9)), false, "5:3:9",
                   false},
        StoredCase{"exactly_24_hours", Written(24 * kH), true, "", false},
        StoredCase{"days_ago", Written(3 * 24 * kH + 5), true, "", false},
        StoredCase{"iso_form_read_too", "2026-12-22T21:00:00", false, "12:0:0", false},
        // The clock moved back a little: the wait restarts now, never longer than a day.
        StoredCase{"future_by_less_than_a_day", Written(-5 * kH), false, "24:0:0", true},
        StoredCase{"future_by_a_second_under_a_day", Written(-(24 * kH - 1)), false, "24:0:0",
                   true},
        // The clock moved back a day or more: claimable at once.
        StoredCase{"future_by_exactly_a_day", Written(-24 * kH), true, "", false},
        StoredCase{"future_by_two_days", Written(-48 * kH), true, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// 3789 is 3600 + 3 * 60 + 9. A full day stays 24 hours instead of wrapping to zero, and a negative
// rest is held at zero.
TEST(ClaimTimeFormat, WholeHoursMinutesAndSecondsWithoutLeadingZeros) {
    EXPECT_EQ(ClaimTime::FormatLeft(3789), "1:3:9");
    EXPECT_EQ(ClaimTime::FormatLeft(24 * kH), "24:0:0");
    EXPECT_EQ(ClaimTime::FormatLeft(-5), "0:0:0");
}

}  // namespace
