#include "app/headless_loop.h"

#include <cmath>
#include <limits>

#include "app/autoplay.h"

namespace app {

std::int64_t FramesFor(double seconds) {
    // The small slack keeps 2.0 s at 120 frames despite rounding in seconds * 60.
    const double frames = std::ceil(seconds / kHeadlessStep - 1e-6);
    // Converting a double past the int64 range is undefined: saturate instead.
    constexpr double kLimit = 9223372036854775807.0;  // rounds to 2^63
    if (!(frames > 0)) return 0;
    if (frames >= kLimit) return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(frames);
}

std::int64_t RunHeadless(engine::Runtime& runtime, sdk::Services& services, double runSeconds,
                         const volatile std::sig_atomic_t* stop, engine::ManualClock* clock,
                         Autoplay* autoplay, const std::function<bool()>& finished) {
    // Game time is counted in steps, not read from the clock the game may pause, so a run
    // always ends.
    const std::int64_t frames = runSeconds < 0 ? -1 : FramesFor(runSeconds);
    std::int64_t done = 0;
    while ((frames < 0 || done < frames) && (stop == nullptr || *stop == 0)) {
        services.Pump();
        if (autoplay)
            runtime.Step(kHeadlessStep, autoplay->Next());
        else
            runtime.Step(kHeadlessStep);
        if (clock) clock->Advance(kHeadlessStep);
        ++done;
        if (finished && finished()) break;
    }
    return done;
}

}  // namespace app
