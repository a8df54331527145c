// The waypoint mover, stepped in fixed 1/60 s frames: how far it goes, what it does at the end
// of its path, and that speed 0 holds it.
#include "engine/motion/waypoint_path.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace {

using engine::PathLoop;
using engine::Vec3;

constexpr double kStep = 1.0 / 60;
constexpr float kNear = 1e-4f;

class WaypointPathTest : public ::testing::Test {
  protected:
    // An L of two legs, 1 unit right then 1 unit up, at 1.2 units a second: 0.02 a frame.
    engine::WaypointPath* Make(PathLoop loop, float speed = 1.2f) {
        engine::GameObject* obj = engine::GameObject::Create("Mover");
        path = obj->AddComponent<engine::WaypointPath>();
        path->waypoints = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
        path->loop = loop;
        path->speed = speed;
        return path;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Step(kStep);
    }
    Vec3 At() const { return path->transform().localPosition; }
    void ExpectAt(Vec3 want) const {
        EXPECT_NEAR(At().x, want.x, kNear);
        EXPECT_NEAR(At().y, want.y, kNear);
    }

    engine::Platform platform;
    engine::Runtime runtime{platform};
    engine::WaypointPath* path = nullptr;
};

TEST_F(WaypointPathTest, CoversSpeedTimesTimeAndCarriesOverACorner) {
    Make(PathLoop::Once);
    Run(1);  // starts on the first waypoint and takes its first step
    ExpectAt({0.02f, 0, 0});
    Run(29);
    ExpectAt({0.6f, 0, 0});
    Run(25);  // 55 frames: 1.1 along, 0.1 past the corner
    ExpectAt({1, 0.1f, 0});
}

struct EndCase {
    const char* name;
    PathLoop loop;
    Vec3 after;  // where it is 120 frames (2.4 units) after it set out
    bool finished;
};

class WaypointPathEndTest : public WaypointPathTest,
                            public ::testing::WithParamInterface<EndCase> {};

TEST_P(WaypointPathEndTest, WhatItDoesAtTheLastWaypoint) {
    Make(GetParam().loop);
    Run(120);
    ExpectAt(GetParam().after);
    EXPECT_EQ(path->finished(), GetParam().finished);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WaypointPathEndTest,
    ::testing::Values(
        // Stops on the last waypoint.
        EndCase{"Once", PathLoop::Once, {1, 1, 0}, true},
        // Back the way it came: 0.4 down from the top.
        EndCase{"PingPong", PathLoop::PingPong, {1, 0.6f, 0}, false},
        // Straight on to the first waypoint: 0.4 along the diagonal from (1, 1) to (0, 0).
        EndCase{
            "Loop", PathLoop::Loop, {1 - 0.4f / 1.41421356f, 1 - 0.4f / 1.41421356f, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaypointPathTest, SpeedZeroHoldsItAndASpeedAgainCarriesOn) {
    Make(PathLoop::Once);
    Run(10);
    ExpectAt({0.2f, 0, 0});
    path->speed = 0;
    Run(60);
    ExpectAt({0.2f, 0, 0});
    path->speed = 0.6f;  // 0.01 a frame
    Run(10);
    ExpectAt({0.3f, 0, 0});
}

TEST_F(WaypointPathTest, FacesItsWayAlongX) {
    Make(PathLoop::PingPong, 6);  // 0.1 a frame
    path->transform().localScale = {2, 2, 1};
    Run(2);
    EXPECT_EQ(path->transform().localScale.x, -2);  // going right: art drawn facing left turns
    Run(10);                                        // up the second leg: unchanged
    EXPECT_EQ(path->transform().localScale.x, -2);
    Run(20);  // back down, then left
    EXPECT_EQ(path->transform().localScale.x, 2);
}

}  // namespace
