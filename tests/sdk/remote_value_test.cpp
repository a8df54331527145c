/*
 * Runs a table of texts through the three remote value conversions and checks each result,
 * including unparsable and out-of-range input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "sdk/remote_config.h"

namespace {

// One text with the result expected from each conversion. The columns are independent: "true" is 0
// as a number yet true as a bool.
struct Conversion {
    const char* text;
    std::int64_t asLong;
    double asDouble;
    bool asBool;
};

TEST(RemoteValueConversion, TextReadsAsTheTypeAsked) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // Text that is only partly a number, such as "12abc", counts as 0 and not as 12. As a double,
    // the largest integer rounds up to 2^63.
    const Conversion cases[] = {
        {"12", 12, 12.0, true},       {" 7 ", 7, 7.0, true},
        {"-3.9", -3, -3.9, true},  // truncated toward zero
        {"2.5e1", 25, 25.0, true},    {"0", 0, 0.0, false},
        {"", 0, 0.0, false},          {"abc", 0, 0.0, false},
        {"12abc", 0, 0.0, false},     {"true", 0, 0.0, true},
        {"Yes", 0, 0.0, true},        {"false", 0, 0.0, false},
        {"5,6,7", 0, 0.0, false},     {"9223372036854775807", kMax, 9223372036854775807.0, true},
        {"1e30", kMax, 1e30, true},  // saturates instead of overflowing
        {"-1e30", kMin, -1e30, true}, {"nan", 0, 0.0, false},
    };
    for (const Conversion& c : cases) {
        // Names the failing text, since all rows share the same expectations.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sdk::RemoteTextToLong(c.text), c.asLong);
        EXPECT_DOUBLE_EQ(sdk::RemoteTextToDouble(c.text), c.asDouble);
        EXPECT_EQ(sdk::RemoteTextToBool(c.text), c.asBool);
    }
}

}  // namespace
