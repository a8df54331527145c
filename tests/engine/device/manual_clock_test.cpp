/*
 * Steps a hand-driven clock by fractions of a second and checks the whole-second date and time it
 * reports, across a year's end, backwards, and after steps that are not finite.
 */
#include "engine/device/manual_clock.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"

namespace {

using engine::LocalDateTime;

const LocalDateTime kStart{2026, 12, 31, 23, 59, 58};

TEST(ManualClockTest, FrameStepsAddUpToWholeSeconds) {
    engine::ManualClock clock(kStart);
    // 59/60 s still shows the old second; the 60th step must complete it although 1/60 has no
    // exact binary form.
    for (int frame = 0; frame < 59; ++frame) clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.Now(), kStart);
    clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 31, 23, 59, 59}));
    clock.Advance(0.6);
    clock.Advance(0.6);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2027, 1, 1, 0, 0, 0}));
}

TEST(ManualClockTest, MovesBackwardsAndSetDropsTheFraction) {
    engine::ManualClock clock(kStart);
    // One day and a quarter second back is 23:59:57.75 on the 30th, reported rounded down as 57.
    clock.Advance(-86400.25);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 30, 23, 59, 57}));
    clock.Advance(0.5);
    clock.Set(kStart);
    clock.Advance(0.5);
    EXPECT_EQ(clock.Now(), kStart);
}

TEST(ManualClockTest, NonFiniteStepIsAMistakeThatLeavesTheTime) {
    engine::ResetAssertCount();
    engine::SetLogSink([](const std::string&) {});
    engine::ManualClock clock(kStart);
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    clock.Advance(std::numeric_limits<double>::infinity());
    engine::SetLogSink(nullptr);
    EXPECT_EQ(engine::AssertCount(), 2);
    EXPECT_EQ(clock.Now(), kStart);
    engine::ResetAssertCount();
}

}  // namespace
