#include <gtest/gtest.h>

#include "app/headless_loop.h"
#include "engine/device/manual_clock.h"

namespace {

// The clock a --clock run starts moves by exactly the frames run, and the first frame reads the
// start itself.
TEST(HeadlessClockTest, ClockMovesByTheFramesRunAndTheFirstFrameReadsTheStart) {
    const engine::LocalDateTime start{2026, 12, 22, 8, 30, 0};
    engine::ManualClock clock(start);
    engine::Platform platform;
    platform.clock = &clock;
    engine::Runtime runtime{platform};
    sdk::Services services;
    engine::LocalDateTime firstFrame;
    services.queue->Post(&firstFrame, [&] { firstFrame = runtime.clock().Now(); });

    app::RunHeadless(runtime, services, 90.0, nullptr, &clock);
    EXPECT_EQ(firstFrame, start);
    EXPECT_EQ(clock.Now(), (engine::LocalDateTime{2026, 12, 22, 8, 31, 30}));
}

}  // namespace
