/*
 * Turns run lengths in seconds into counts of fixed steps at 60 a second, and checks that the
 * headless loop runs exactly that many frames unless a stop flag ends it first. The loop tests
 * post callbacks with a delay in frames, so what the queue delivered shows which frames were
 * pumped.
 */
#include "app/headless_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/cli_options.h"
#include "engine/time/time.h"

namespace {

TEST(HeadlessLoopTest, RunsWholeFixedStepsOfGameTime) {
    EXPECT_EQ(app::FramesFor(0), 0);
    EXPECT_EQ(app::FramesFor(2.0), 120);
    EXPECT_EQ(app::FramesFor(0.1), 6);
    // Half a step still counts: 1/120 s times 60 is 0.5 frame, which gives 1.
    EXPECT_EQ(app::FramesFor(1.0 / 120), 1);
}

// 1e300 seconds used to convert to a frame count that does not fit: undefined behaviour.
TEST(HeadlessLoopTest, FrameCountPastWhatFitsSaturatesInsteadOfOverflowing) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(app::FramesFor(1e300), kMax);
    EXPECT_EQ(app::FramesFor(std::numeric_limits<double>::infinity()), kMax);
    EXPECT_EQ(app::FramesFor(std::nan("")), 0);
    EXPECT_EQ(app::FramesFor(app::kMaxRunSeconds), 60000000);
}

TEST(HeadlessLoopTest, PumpsTheServicesOncePerFrameAndStopsOnTime) {
    engine::Platform platform;
    engine::Runtime runtime{platform};
    sdk::Services services;
    int delivered = 0;
    // The delays straddle the end of the run: 120 is due in the last frame and 121 one frame too
    // late, so the sum stays 1 instead of 101.
    services.queue->Post(
        &delivered, [&delivered] { ++delivered; }, 120);
    services.queue->Post(
        &delivered, [&delivered] { delivered += 100; }, 121);

    EXPECT_EQ(app::RunHeadless(runtime, services, 2.0), 120);
    EXPECT_EQ(engine::Time::frameCount, 120);
    EXPECT_NEAR(engine::Time::unscaledTime, 2.0, 1e-9);
    EXPECT_EQ(delivered, 1);
}

TEST(HeadlessLoopTest, GameThatPausesTimeStillStops) {
    engine::Platform platform;
    engine::Runtime runtime{platform};
    sdk::Services services;
    engine::Time::timeScale = 0;
    EXPECT_EQ(app::RunHeadless(runtime, services, 1.0), 60);
    // The scale is static and would carry over into later tests.
    engine::Time::timeScale = 1;
}

TEST(HeadlessLoopTest, StopRequestEndsAnOpenEndedRun) {
    engine::Platform platform;
    engine::Runtime runtime{platform};
    sdk::Services services;
    volatile std::sig_atomic_t stop = 0;
    services.queue->Post(
        &services, [&stop] { stop = 1; }, 10);
    // A negative length sets no time limit, so only the flag, raised in frame 10, ends the loop.
    EXPECT_EQ(app::RunHeadless(runtime, services, -1, &stop), 10);
}

}  // namespace
