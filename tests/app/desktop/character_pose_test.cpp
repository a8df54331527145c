#include "app/desktop/character_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// A hit has no reaction: the character stood on the saw smiling.
TEST(CharacterPoseTest, AHitHasNoReaction) {
    // Held after the shake: head thrown back, arms flung out, the hurt face, greyed.
    CharacterPose hurt = PoseAt(PoseKind::Lose, 2);
    EXPECT_LE(hurt.Of("head").rotation, -15);
    EXPECT_LE(hurt.Of("arm_l").rotation, -80);
    EXPECT_GE(hurt.Of("arm_r").rotation, 80);
    EXPECT_EQ(hurt.face, "face_hurt");
    EXPECT_EQ(hurt.root.x, 0);
    EXPECT_TRUE(PoseAt(PoseKind::Idle, 2).face.empty());

    // The shake: side to side, both ways, within its reach, dying down, still by kHurtShake.
    float left = 0, right = 0, early = 0, late = 0;
    for (int i = 0; i <= 60; ++i) {
        float t = kHurtShake * float(i) / 60;
        float x = PoseAt(PoseKind::Lose, t).root.x;
        EXPECT_LE(std::abs(x), kHurtShakeReach + 1e-6f) << "t " << t;
        left = std::min(left, x);
        right = std::max(right, x);
        float& peak = i < 30 ? early : late;
        peak = std::max(peak, std::abs(x));
    }
    EXPECT_GT(right, kHurtShakeReach / 2);
    EXPECT_LT(left, -kHurtShakeReach / 2);
    EXPECT_LT(late, early);
    EXPECT_NEAR(PoseAt(PoseKind::Lose, kHurtShake).root.x, 0, 1e-6);

    // Flushed red at the hit, grey once the shake is over.
    CharacterPose hit = PoseAt(PoseKind::Lose, 0);
    EXPECT_EQ(hit.tint.r, 1);
    EXPECT_LT(hit.tint.g, 0.7f);
    EXPECT_NEAR(PoseAt(PoseKind::Lose, kHurtShake).tint.g, 200 / 255.0f, 1e-6);
}

// The idle sway drawn on whole pixels: never more than half a pixel from the exact pose at the
// part's farthest point, and a handful of distinct pictures a second instead of one a frame.
TEST(CharacterPoseTest, TheIdleSwayIsDrawnOnWholePixels) {
    const float reach = 58;  // a head's top corner at 540 × 960
    const float kRadian = 180 / 3.14159265f;
    int changes = 0;
    float last = SnapAngle(PoseAt(PoseKind::Idle, 0).Of("head").rotation, reach);
    for (int frame = 1; frame <= 60; ++frame) {
        float exact = PoseAt(PoseKind::Idle, float(frame) / 60).Of("head").rotation;
        float drawn = SnapAngle(exact, reach);
        EXPECT_LE(std::abs(drawn - exact) / kRadian * reach, 0.5f + 1e-4f) << "frame " << frame;
        if (drawn != last) ++changes;
        last = drawn;
    }
    EXPECT_GT(changes, 4);
    EXPECT_LT(changes, 20);
    // Twice the pixels, twice the steps; nothing to snap for a part without reach.
    EXPECT_NEAR(SnapAngle(1.0f, 2 * reach),
                std::round(1.0f * 2 * reach / kRadian) * kRadian / (2 * reach), 1e-5);
    EXPECT_EQ(SnapAngle(1.3f, 0), 1.3f);

    EXPECT_NEAR(SnapToPixels(0.013f, 96), 1.0f / 96, 1e-7);
    EXPECT_NEAR(SnapToPixels(0.004f, 96), 0, 1e-7);
    EXPECT_EQ(SnapToPixels(0.004f, 0), 0.004f);
}

}  // namespace
