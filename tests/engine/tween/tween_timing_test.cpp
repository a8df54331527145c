// Values at exact fixed frames: eases, each animated property, delay, loops and time scale.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace tween_test {
namespace {
using namespace engine;
using TweenValues = TweenFixture;

// Pins tween behaviour to frame numbers: at 60 steps a second, a duration of d seconds should
// finish on frame 60 × d. Most tests are tables of rows, each giving a tween's settings and the
// values expected at chosen frames. A test starts the tween on the fixture's box, steps the
// runtime with RunTo, and then reads the property back or compares the frame on which the
// completion ran. Values on the way are compared within kNear, while end values are mostly
// compared exactly. Time::timeScale is shared state, so the test that changes it also puts it
// back.
struct TimingCase {
    const char* name;
    Ease ease;
    float from, to, duration;
    // Matched by frame number, so their order is free, but a probe later than endFrame + 30 would
    // never be checked.
    std::vector<std::pair<int, float>> probes;  // frame → value
    int endFrame;
};

class TweenTiming : public TweenFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, ReachesExactEndAndCompletesOnTheSameFrame) {
    const TimingCase& c = GetParam();
    // Set before the tween is made, so that it starts from c.from and not from the box's default
    // position.
    box->transform.localPosition.x = c.from;
    int completions = 0;
    Tween tween =
        Tween::LocalMoveX(box->transform, c.to, c.duration).OnComplete([&] { ++completions; });
    if (c.ease != Ease::OutQuad) tween.SetEase(c.ease);  // OutQuad rows prove the default
    // Goes 30 frames past the end to catch a second completion or a value that drifts after the
    // tween is done.
    for (int f = 1; f <= c.endFrame + 30; ++f) {
        RunTo(f);
        for (auto [pf, v] : c.probes) {
            if (pf == f) {
                EXPECT_NEAR(X(), v, kNear) << "frame " << f;
            }
        }
        // Checked on every frame, so a completion one frame early fails just as a late or repeated
        // one does.
        EXPECT_EQ(completions, f >= c.endFrame ? 1 : 0) << "frame " << f;
        if (f >= c.endFrame) {
            // Compared exactly: for ends such as 0.7 or -2.9, an interpolated result that is off
            // by a rounding error would fail.
            EXPECT_EQ(X(), c.to) << "frame " << f;
        }
    }
    EXPECT_FALSE(tween.IsActive());
}

// OutQuad covers 1 - (1 - t)² of the way. In OutQuadDefault, frame 15 of 60 gives t = 0.25 and
// 0.4375 × 6 = 2.625. In OutQuadDownwards, 0.75 s is 45 frames, so frame 15 gives t = 1/3, 5/9 of
// the way from 1.3 to -2.9, which is -1.033333.
INSTANTIATE_TEST_SUITE_P(
    Eases, TweenTiming,
    ::testing::Values(
        TimingCase{
            "LinearOneSecond", Ease::Linear, 0, 6, 1, {{1, 0.1f}, {15, 1.5f}, {59, 5.9f}}, 60},
        TimingCase{"LinearLongOddValues", Ease::Linear, 0.1f, 0.7f, 2.5f, {{75, 0.4f}}, 150},
        TimingCase{
            "OutQuadDefault", Ease::OutQuad, 0, 6, 1, {{15, 2.625f}, {30, 4.5f}, {45, 5.625f}}, 60},
        TimingCase{"OutQuadDownwards", Ease::OutQuad, 1.3f, -2.9f, 0.75f, {{15, -1.033333f}}, 45}),
    [](const auto& info) { return std::string(info.param.name); });

// --- each property -----------------------------------------------------------------------------

struct PropertyCase {
    const char* name;
    std::function<Tween(Transform&)> start;
    // Must read the same space the tween writes: world position for the Move rows, local values
    // for the others.
    std::function<Vec3(const Transform&)> read;
    // Expected at frames 0, 30 and 60, so each row's tween has to last one second.
    Vec3 begin, mid, end;
};

class TweenProperty : public TweenFixture, public ::testing::WithParamInterface<PropertyCase> {};

// The box sits under a parent at (10, 0) scaled 2, so world and local values differ.
TEST_P(TweenProperty, StartsFromCurrentValueAndReachesTarget) {
    const PropertyCase& c = GetParam();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localScale = {2, 2, 1};
    box->SetParent(parent, false);
    // Assigned after parenting, so the local position is (1, 1, 0) whatever SetParent did to it.
    box->transform.localPosition = {1, 1, 0};
    // Linear makes the middle value the plain average of begin and end, as in Move: x from 12 to 4
    // passes 8.
    c.start(box->transform).SetEase(Ease::Linear);
    auto expectNear = [&](Vec3 want, const char* when) {
        Vec3 got = c.read(box->transform);
        EXPECT_NEAR(got.x, want.x, kNear) << when;
        EXPECT_NEAR(got.y, want.y, kNear) << when;
        EXPECT_NEAR(got.z, want.z, kNear) << when;
    };
    // No frame has run yet, so this shows that making a tween does not move the box.
    expectNear(c.begin, "before the first frame");
    RunTo(30);
    expectNear(c.mid, "half way");
    RunTo(60);
    expectNear(c.end, "at the end");
}

// Includes the parent: local (1, 1) reads as 10 + 2 × 1 = 12 and 0 + 2 × 1 = 2.
Vec3 World(const Transform& t) {
    return t.position();
}
Vec3 Local(const Transform& t) {
    return t.localPosition;
}
Vec3 LocalScale(const Transform& t) {
    return t.localScale;
}

// One row a line.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Transform, TweenProperty, ::testing::Values(
    PropertyCase{"Move", [](Transform& t) { return Tween::Move(t, {4, 6, 0}, 1); },
                 World, {12, 2, 0}, {8, 4, 0}, {4, 6, 0}},
    PropertyCase{"LocalMove", [](Transform& t) { return Tween::LocalMove(t, {3, -1, 0}, 1); },
                 Local, {1, 1, 0}, {2, 0, 0}, {3, -1, 0}},
    PropertyCase{"MoveX", [](Transform& t) { return Tween::MoveX(t, 4, 1); },
                 World, {12, 2, 0}, {8, 2, 0}, {4, 2, 0}},
    PropertyCase{"MoveY", [](Transform& t) { return Tween::MoveY(t, 6, 1); },
                 World, {12, 2, 0}, {12, 4, 0}, {12, 6, 0}},
    PropertyCase{"LocalMoveX", [](Transform& t) { return Tween::LocalMoveX(t, 3, 1); },
                 Local, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}},
    PropertyCase{"LocalMoveY", [](Transform& t) { return Tween::LocalMoveY(t, -1, 1); },
                 Local, {1, 1, 0}, {1, 0, 0}, {1, -1, 0}},
    PropertyCase{"ScaleVector", [](Transform& t) { return Tween::Scale(t, {3, 0.5f, 1}, 1); },
                 LocalScale, {1, 1, 1}, {2, 0.75f, 1}, {3, 0.5f, 1}},
    PropertyCase{"ScaleUniform", [](Transform& t) { return Tween::Scale(t, 3.0f, 1); },
                 LocalScale, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}},
    PropertyCase{"RotateZ", [](Transform& t) { return Tween::RotateZ(t, 90, 1); },
                 [](const Transform& t) { return Vec3{t.localRotationZ, 0, 0}; },
                 {0, 0, 0}, {45, 0, 0}, {90, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(TweenValues, FloatTweenWritesThroughItsSetter) {
    // A marker outside the 10 to 20 range, so any early call of the setter would show.
    float seen = -1;
    Tween::Float(box, 10, 20, 1, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    EXPECT_EQ(seen, -1);  // nothing is written before the first frame
    RunTo(30);
    EXPECT_NEAR(seen, 15, kNear);
    RunTo(60);
    EXPECT_EQ(seen, 20);
}

// --- delay -------------------------------------------------------------------------------------

TEST_F(TweenValues, DelayedTweenStartsFromTheValueWhenTheDelayEnds) {
    int completedOn = 0;
    Tween::LocalMoveX(box->transform, 4, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
        completedOn = Time::frameCount;
    });
    RunTo(10);
    EXPECT_EQ(X(), 0);
    box->transform.localPosition.x = 2;  // moved by someone else while the tween waits
    // The half-second delay is used up here. The tween must now take 2 as its start, not the 0 the
    // box had when the tween was made.
    RunTo(30);
    EXPECT_NEAR(X(), 2, kNear);
    // Half of the 30-frame play from 2 to 4 gives 3; a start remembered as 0 would give 2.
    RunTo(45);
    EXPECT_NEAR(X(), 3, kNear);
    RunTo(90);
    EXPECT_EQ(completedOn, 60);
    EXPECT_EQ(X(), 4);
}

// 0.11 + 2 × 0.22 s is 33 frames; dropping the part of a frame left when the delay or the first
// play runs out would end it a frame late.
TEST_F(TweenValues, LeftoverTimeCarriesAcrossDelayAndLoops) {
    // The delay is 6.6 frames and each play 13.2, so the first play ends at 19.8 and the second at
    // 33, with neither inner boundary on a whole frame.
    int completedOn = 0;
    Tween::LocalMoveX(box->transform, 1, 0.22f).SetDelay(0.11f).SetLoops(2).OnComplete([&] {
        completedOn = Time::frameCount;
    });
    RunTo(40);
    EXPECT_EQ(completedOn, 33);
}

// --- loops -------------------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    int count;
    LoopType type;
    // Must be in rising frame order: RunTo never steps back, so an earlier frame listed late would
    // read a later value.
    std::vector<std::pair<int, float>> probes;  // frame → value
    int completeFrame;                          // 0: never
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// Half-second plays from 0 to 1: one play is 30 frames.
TEST_P(TweenLoops, PlaysTheGivenNumberOfTimes) {
    const LoopCase& c = GetParam();
    int completions = 0, completedOn = 0;
    Tween tween = Tween::LocalMoveX(box->transform, 1, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.count, c.type)
                      .OnComplete([&] {
                          ++completions;
                          completedOn = Time::frameCount;
                      });
    // Well past the last finite row's end at frame 90, so an extra play or a repeated completion
    // would be seen.
    int last = 300;
    for (auto [f, v] : c.probes) {
        RunTo(f);
        EXPECT_NEAR(X(), v, kNear) << "frame " << f;
    }
    RunTo(last);
    if (c.completeFrame == 0) {
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(tween.IsActive());
    } else {
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(completedOn, c.completeFrame);
        EXPECT_FALSE(tween.IsActive());
    }
    // Shows that -1 is accepted as a loop count without an assert.
    EXPECT_EQ(AssertCount(), 0);
}

// On an inner boundary a Restart tween already shows the next play's start, so frame 30 reads 0,
// but the last play holds its end, so frame 90 reads 1. In YoyoForever, frame 290 is 9 full plays
// plus 20 frames; the tenth play runs backward, giving 1 - 20/30 = 1/3.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(
        LoopCase{"RestartThree",
                 3,
                 LoopType::Restart,
                 {{15, 0.5f}, {30, 0}, {45, 0.5f}, {89, 29.0f / 30}, {90, 1}, {120, 1}},
                 90},
        LoopCase{"YoyoTwiceEndsAtStart",
                 2,
                 LoopType::Yoyo,
                 {{15, 0.5f}, {30, 1}, {45, 0.5f}, {60, 0}},
                 60},
        LoopCase{
            "YoyoThreeEndsAtEnd", 3, LoopType::Yoyo, {{60, 0}, {75, 0.5f}, {90, 1}, {150, 1}}, 90},
        LoopCase{"RestartForever", -1, LoopType::Restart, {{30, 0}, {285, 0.5f}, {300, 0}}, 0},
        LoopCase{"YoyoForever", -1, LoopType::Yoyo, {{30, 1}, {60, 0}, {290, 1.0f / 3}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- time scale --------------------------------------------------------------------------------

struct ScaleCase {
    const char* name;
    bool delayedCall;  // else a one-second tween from 0 to 1
    float timeScale;
    bool unscaled;
    // Zero also stands for the expected final position: the check on X() wants 0 for such a row
    // and 1 for the rest.
    int completeFrame;  // 0: not within 200 frames
};

class TweenTimeScale : public TweenFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TweenTimeScale, ScaledTimeFollowsTimeScaleAndUnscaledIgnoresIt) {
    const ScaleCase& c = GetParam();
    // Set before the tween or call is made, so the whole run passes at one scale.
    Time::timeScale = c.timeScale;
    int completedOn = 0;
    auto done = [&] { completedOn = Time::frameCount; };
    if (c.delayedCall)
        DelayedCall(box, 1, done, c.unscaled);
    else
        Tween::LocalMoveX(box->transform, 1, 1).SetUnscaled(c.unscaled).OnComplete(done);
    RunTo(200);
    EXPECT_EQ(completedOn, c.completeFrame);
    if (!c.delayedCall) {
        EXPECT_EQ(X(), c.completeFrame ? 1.0f : 0.0f);
    }
    // The scale does not belong to the fixture, so it is put back for later tests. The EXPECT
    // checks above do not return on failure, so this line is still reached; an ASSERT there could
    // skip it.
    Time::timeScale = 1;
}

// One second is 60 frames at normal speed. At scale 0.5 each frame brings half the time, so it
// takes 120, and at 0 it never ends unless the row is unscaled.
INSTANTIATE_TEST_SUITE_P(
    TimeScale, TweenTimeScale,
    ::testing::Values(ScaleCase{"TweenNormal", false, 1, false, 60},
                      ScaleCase{"TweenHalfSpeed", false, 0.5f, false, 120},
                      ScaleCase{"TweenPaused", false, 0, false, 0},
                      ScaleCase{"UnscaledTweenWhilePaused", false, 0, true, 60},
                      ScaleCase{"UnscaledTweenAtHalfSpeed", false, 0.5f, true, 60},
                      ScaleCase{"CallNormal", true, 1, false, 60},
                      ScaleCase{"CallHalfSpeed", true, 0.5f, false, 120},
                      ScaleCase{"CallPaused", true, 0, false, 0},
                      ScaleCase{"UnscaledCallWhilePaused", true, 0, true, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// --- ease shapes -------------------------------------------------------------------------------

struct ShapeCase {
    Ease ease;
    const char* name;
    // Differs from the tween's target of 1 for Shake, which comes back to its start at 0.
    float endsAt;
    bool overshoots;       // goes past the end value (1)
    bool swingsPastStart;  // goes below the start value (0)
};

class TweenEaseShape : public TweenFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TweenEaseShape, StaysInRangeOrSwingsAndEndsExactly) {
    const ShapeCase& c = GetParam();
    Tween::LocalMoveX(box->transform, 1, 1).SetEase(c.ease);
    // Both begin at the start value, so an ease that never dips below it leaves lo at exactly 0.
    float lo = 0, hi = 0;
    // Stops before frame 60 because the final value has its own exact check below.
    for (int f = 1; f < 60; ++f) {
        RunTo(f);
        lo = std::min(lo, X());
        hi = std::max(hi, X());
    }
    // The 1.05 and -0.3 limits demand a clear swing, so a rounding error cannot pass for one.
    if (c.overshoots)
        EXPECT_GT(hi, 1.05f);
    else
        EXPECT_LE(hi, 1.0f);
    if (c.swingsPastStart)
        EXPECT_LT(lo, -0.3f);
    else
        EXPECT_GE(lo, 0.0f);
    RunTo(60);
    EXPECT_EQ(X(), c.endsAt);
}

INSTANTIATE_TEST_SUITE_P(Eases, TweenEaseShape,
                         ::testing::Values(ShapeCase{Ease::Linear, "Linear", 1, false, false},
                                           ShapeCase{Ease::OutQuad, "OutQuad", 1, false, false},
                                           ShapeCase{Ease::OutCubic, "OutCubic", 1, false, false},
                                           ShapeCase{Ease::OutBack, "OutBack", 1, true, false},
                                           ShapeCase{Ease::Spring, "Spring", 1, true, false},
                                           // The end value is only the reach of the swing.
                                           ShapeCase{Ease::Shake, "Shake", 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shape rows start from 0, where returning to the start and returning to zero look the same; a
// start of 1 tells them apart.
TEST_F(TweenValues, ShakeSwingsAboutANonZeroStartAndReturnsToIt) {
    box->transform.localScale = {1, 1, 1};
    Tween::Scale(box->transform, 1.2f, 0.5f).SetEase(Ease::Shake);
    float hi = 1;
    // Half a second is 30 frames, so the last pass includes the frame on which the tween ends.
    for (int f = 1; f <= 30; ++f) {
        RunTo(f);
        hi = std::max(hi, box->transform.localScale.x);
    }
    // The swing reaches at most the 0.2 between start and target, so the peak must lie above 1.15
    // but not beyond 1.2.
    EXPECT_GT(hi, 1.15f);
    EXPECT_LE(hi, 1.2f);
    EXPECT_EQ(box->transform.localScale, (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace tween_test
