/*
 * Checks how a LineRenderer stores its points and turns them into world positions. The fixture
 * makes a new line for each test on top of a Runtime, zeroes the assert counter and mutes the log,
 * so a test can provoke asserts and count them. The tests then resize, write and read points
 * without stepping a frame.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {
using namespace engine;

class LineRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAssertCount();
        SetLogSink([](const std::string&) {});
        line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    }
    void TearDown() override { SetLogSink(nullptr); }
    Platform platform;
    Runtime runtime{platform};
    LineRenderer* line = nullptr;
};

// The drawing step grows the line by one and sets its last point each frame.
TEST_F(LineRendererTest, GrowingKeepsEarlierPointsAndNewOnesStartAtTheOrigin) {
    line->SetPositionCount(1);
    line->SetPosition(0, {1, 2, 0});
    for (int i = 1; i <= 3; ++i) {
        line->SetPositionCount(line->positionCount() + 1);
        // Index i is valid because the count has just become i + 1, and the new slot must read as
        // zero before it is written.
        EXPECT_EQ(line->GetPosition(i), Vec3{});
        line->SetPosition(line->positionCount() - 1, {float(i), 0, 0});
    }
    EXPECT_EQ(line->points, (std::vector<Vec3>{{1, 2, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    line->SetPositionCount(2);
    EXPECT_EQ(line->points, (std::vector<Vec3>{{1, 2, 0}, {1, 0, 0}}));
    EXPECT_EQ(AssertCount(), 0);
}

TEST_F(LineRendererTest, AnIndexOutOfRangeIsAMistakeThatChangesNothing) {
    line->SetPositionCount(2);
    line->SetPosition(1, {5, 5, 0});
    for (int bad : {-1, 2, 7}) {
        SCOPED_TRACE(bad);
        ResetAssertCount();
        line->SetPosition(bad, {9, 9, 9});
        EXPECT_EQ(line->GetPosition(bad), Vec3{});
        // One assert comes from the write and one from the read; the reset above keeps the count
        // to this index alone.
        EXPECT_EQ(AssertCount(), 2);
        EXPECT_EQ(line->points, (std::vector<Vec3>{{0, 0, 0}, {5, 5, 0}}));
    }
    line->SetPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObjectAndWorldPointsDoNot) {
    line->gameObject()->transform.localPosition = {10, 0, 0};
    line->gameObject()->transform.localScale = {2, 2, 1};
    line->SetPositionCount(1);
    line->SetPosition(0, {1, 1, 0});
    EXPECT_EQ(line->WorldPosition(0), (Vec3{1, 1, 0}));
    line->useWorldSpace = false;
    // Scale applies before the offset: x is 1 * 2 + 10 = 12 and y is 1 * 2 + 0 = 2.
    EXPECT_EQ(line->WorldPosition(0), (Vec3{12, 2, 0}));
}

}  // namespace
