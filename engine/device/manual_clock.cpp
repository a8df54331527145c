#include "engine/device/manual_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

void ManualClock::Set(const LocalDateTime& time) {
    wholeSeconds = time.ToSeconds();
    fraction = 0.0;
}

void ManualClock::Advance(double seconds) {
    // Far past any calendar the game shows; also keeps the cast below defined.
    constexpr double kLimit = 1e15;
    if (!std::isfinite(seconds) || std::fabs(seconds) > kLimit) {
        EngineAssert(false, "ManualClock::Advance given " + std::to_string(seconds) + " seconds");
        return;
    }
    const double whole = std::floor(seconds);
    fraction += seconds - whole;
    wholeSeconds += static_cast<std::int64_t>(whole);
    // Sixty steps of 1/60 s sum to a hair under 1 in binary; a nanosecond of slack makes them
    // one second, as a tester expects.
    constexpr double kSlack = 1e-9;
    const double carry = std::floor(fraction + kSlack);
    wholeSeconds += static_cast<std::int64_t>(carry);
    fraction = std::max(0.0, fraction - carry);
}

}  // namespace engine
