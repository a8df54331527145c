#include "app/desktop/character_pose.h"

#include <gtest/gtest.h>

namespace {

using namespace app::desktop;

TEST(CharacterPoseTest, TheGamesAnimationNamesPickTheirPoses) {
    const std::pair<const char*, PoseKind> cases[] = {
        {"idle", PoseKind::Idle},
        {"Idle", PoseKind::Idle},
        {"walk", PoseKind::Walk},
        {"Move", PoseKind::Walk},
        {"walk back", PoseKind::WalkBack},
        {"walk_back", PoseKind::WalkBack},
        {"attack", PoseKind::Attack},
        {"throw", PoseKind::Attack},
        {"win", PoseKind::Win},
        {"Lose", PoseKind::Lose},
        {"dance", PoseKind::Idle},
    };
    for (auto [name, kind] : cases) EXPECT_EQ(PoseKindOf(name), kind) << name;
}

TEST(CharacterPoseTest, PosesFollowTheArtsTable) {
    // A quarter of a stride: legs and arms at their widest, the body bobbed up.
    CharacterPose walk = PoseAt(PoseKind::Walk, 0.125f);
    EXPECT_NEAR(walk.Of("leg_l").rotation, 25, 1e-3);
    EXPECT_NEAR(walk.Of("leg_r").rotation, -25, 1e-3);
    EXPECT_NEAR(walk.Of("arm_l").rotation, -20, 1e-3);
    EXPECT_NEAR(walk.Of("head").shift.y, 0.02f, 1e-4);
    EXPECT_EQ(walk.Of("leg_l").shift.y, 0);

    CharacterPose throwing = PoseAt(PoseKind::Attack, 0.2f);
    EXPECT_NEAR(throwing.Of("arm_l").rotation, -120, 1e-3);
    EXPECT_NEAR(PoseAt(PoseKind::Attack, 0.4f).Of("arm_l").rotation, 0, 1e-3);

    // The win hop peaks mid-hop and repeats every half second.
    EXPECT_NEAR(PoseAt(PoseKind::Win, 0.25f).root.y, 0.1f, 1e-4);
    EXPECT_NEAR(PoseAt(PoseKind::Win, 0.75f).root.y, 0.1f, 1e-4);
    EXPECT_EQ(PoseAt(PoseKind::Win, 0).Of("arm_r").rotation, 150);

    CharacterPose lose = PoseAt(PoseKind::Lose, 3);
    EXPECT_NEAR(lose.root.y, -0.03f, 1e-6);
    EXPECT_NEAR(lose.tint.r, 200 / 255.0f, 1e-6);
    EXPECT_NEAR(lose.tint.b, 210 / 255.0f, 1e-6);
}

}  // namespace
