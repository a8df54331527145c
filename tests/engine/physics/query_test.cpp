/*
 * Checks what box colliders cover and what the physics queries find. The first suite compares a
 * box's world bounds with hand-computed ones as its parent is scaled, mirrored or turned. The next
 * asks which boxes lie under a point, where lower world z comes first and the newer box wins a
 * tie. The last casts line segments, with or without a tag, and checks the box, entry point and
 * distance. Each fixture builds its own platform and runtime, and its boxes are made after those.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics2d.h"

namespace {
using namespace engine;

// A query that finds nothing gives a null box; turning that into text lets hits and misses share
// one comparison.
std::string NameOf(const BoxCollider2D* box) {
    return box ? box->gameObject()->name : "";
}

// Size is left at the component's default of 1 by 1, which the expected edges below rely on. The
// collider is returned so that a caller can adjust it in the same statement.
BoxCollider2D* Box(const std::string& name, Vec3 pos, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform.localPosition = pos;
    return g->AddComponent<BoxCollider2D>();
}

struct BoundsCase {
    const char* name;
    Vec3 parentScale;
    Vec3 localScale;
    float parentRotation;
    Vec2 offset;
    Vec2 size;
    Vec2 center;
    // Half the width and height, so a 1 by 1 box has 0.5 and 0.5.
    Vec2 extents;
};

class BoxBoundsTest : public ::testing::TestWithParam<BoundsCase> {
  protected:
    Platform platform;
    Runtime runtime{platform};
};

TEST_P(BoxBoundsTest, BoxFollowsPositionAndScaleOfItsObject) {
    const BoundsCase& c = GetParam();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform.localPosition = {1, 2, 0};
    parent->transform.localScale = c.parentScale;
    parent->transform.localRotationZ = c.parentRotation;
    // The child sits on its parent's origin, so the expected centre is (1, 2) plus the offset
    // after scaling and rotation.
    BoxCollider2D* box = Box("Child", {0, 0}, parent);
    box->gameObject()->transform.localScale = c.localScale;
    box->offset = c.offset;
    box->size = c.size;
    Bounds2D b = box->bounds();
    EXPECT_NEAR(b.center.x, c.center.x, 1e-5f);
    EXPECT_NEAR(b.center.y, c.center.y, 1e-5f);
    EXPECT_NEAR(b.extents.x, c.extents.x, 1e-5f);
    EXPECT_NEAR(b.extents.y, c.extents.y, 1e-5f);
}

// With parent scale (2, 3), offset (1, 1) moves the centre to (1+2, 2+3) = (3, 5) and the half
// sizes become 1 and 1.5. A scale of -1 flips the offset, giving x = 1-1 = 0, but the extents stay
// positive. A 90 degree turn swings offset (1, 0) to (0, 1), so the centre is (1, 3), while the
// extents stay (1, 0.5): the box remains axis-aligned.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxBoundsTest,
    ::testing::Values(
        BoundsCase{"Plain", {1, 1, 1}, {1, 1, 1}, 0, {0, 0}, {1, 1}, {1, 2}, {0.5f, 0.5f}},
        BoundsCase{"OffsetAndSize",
                   {1, 1, 1},
                   {1, 1, 1},
                   0,
                   {0.5f, -1},
                   {0.23f, 2},
                   {1.5f, 1},
                   {0.115f, 1}},
        BoundsCase{"ScaledParentScalesSizeAndOffset",
                   {2, 3, 1},
                   {1, 1, 1},
                   0,
                   {1, 1},
                   {1, 1},
                   {3, 5},
                   {1, 1.5f}},
        BoundsCase{"ScalesMultiplyDownTheTree",
                   {2, 1, 1},
                   {0.5f, 4, 1},
                   0,
                   {0, 0},
                   {1, 1},
                   {1, 2},
                   {0.5f, 2}},
        BoundsCase{"MirroredObjectKeepsItsBox",
                   {-1, 1, 1},
                   {1, 1, 0},
                   0,
                   {1, 0},
                   {2, 1},
                   {0, 2},
                   {1, 0.5f}},
        BoundsCase{"RotationSwingsTheOffsetButNotTheBox",
                   {1, 1, 1},
                   {1, 1, 1},
                   90,
                   {1, 0},
                   {2, 1},
                   {1, 3},
                   {1, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

class QueryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Box("Back", {0, 0, 1})->size = {2, 2};
        Box("Front", {0, 0, -1})->size = {2, 2};
        Box("Mid", {0, 0, 0})->size = {2, 2};
        // These two have the lowest z at the origin, so either would beat Front if queries failed
        // to skip disabled boxes or inactive objects.
        Box("Off", {0, 0, -9})->enabled = false;
        Box("Hidden", {0, 0, -8})->gameObject()->SetActive(false);
        // Same place and same z, leaving creation order as the tie-break.
        Box("OldTie", {4, 0, 0});
        Box("NewTie", {4, 0, 0});
        Box("Near", {8, 0, -1});
        GameObject* lowered = GameObject::Create("Lowered");
        lowered->transform.localPosition = {0, 0, -2};
        Box("Nested", {8, 0, 0}, lowered);  // world z -2, through its parent
    }
    Platform platform;
    Runtime runtime{platform};
};

TEST_F(QueryTest, OverlapPointTakesLowestZThenNewest) {
    struct Case {
        Vec2 point;
        const char* expected;
    };
    // Boxes at the origin are 2 wide, so their edge is at x = 1: that point hits and 1.01 misses.
    // At x = 8 Nested wins with world z -2 against -1 for Near; comparing local z would pick Near.
    const Case cases[] = {
        {{0, 0}, "Front"}, {{0.99f, -0.99f}, "Front"}, {{1, 0}, "Front"},  // edges count
        {{1.01f, 0}, ""},  {{4, 0}, "NewTie"},         {{8, 0}, "Nested"}, {{20, 20}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(Physics2D::OverlapPoint(c.point)), c.expected)
            << "at " << c.point.x << "," << c.point.y;
}

TEST_F(QueryTest, OverlapPointAllListsLiveBoxesInPreferenceOrder) {
    auto names = [](Vec2 p) {
        std::vector<std::string> out;
        for (auto* b : Physics2D::OverlapPointAll(p)) out.push_back(NameOf(b));
        return out;
    };
    EXPECT_EQ(names({0, 0}), (std::vector<std::string>{"Front", "Mid", "Back"}));
    EXPECT_EQ(names({4, 0}), (std::vector<std::string>{"NewTie", "OldTie"}));
    EXPECT_TRUE(names({20, 20}).empty());
}

TEST_F(QueryTest, DestroyedBoxLeavesTheQueries) {
    GameObject* front = GameObject::FindPath("Front");
    // Queried both before and after the step, because the box must drop out as soon as Destroy is
    // called and stay out once the frame has run.
    Destroy(front);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Mid") << "being destroyed already counts";
    runtime.Step(1.0 / 60);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Mid");
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);
}

struct LineCase {
    const char* name;
    Vec2 a, b;
    const char* tag;  // null: any box
    const char* expected;
    Vec2 point;
    // In world units from a, not a fraction of the segment: 1.5 along a segment 10 long is 1.5.
    float distance;
};

class LinecastTest : public ::testing::TestWithParam<LineCase> {
  protected:
    void SetUp() override {
        // Unit boxes, so along the x axis NearBox spans 1.5 to 2.5, FarBox 4.5 to 5.5 and Disabled
        // 6.5 to 7.5. Up the y axis Blocker spans 1 to 2 and Tagged 2.5 to 3.5.
        Box("FarBox", {5, 0});
        Box("NearBox", {2, 0});
        Box("Disabled", {7, 0})->enabled = false;
        Box("Blocker", {0, 1.5f});
        Box("Tagged", {0, 3})->gameObject()->tag = "Goal";
    }
    Platform platform;
    Runtime runtime{platform};
};

TEST_P(LinecastTest, HitsTheFirstBoxTheSegmentEnters) {
    const LineCase& c = GetParam();
    RaycastHit2D hit = c.tag ? Physics2D::Linecast(c.a, c.b, c.tag) : Physics2D::Linecast(c.a, c.b);
    EXPECT_EQ(NameOf(hit.collider), c.expected);
    EXPECT_EQ(bool(hit), hit.collider != nullptr);
    // After a miss the point and distance are not compared, so the miss cases just fill them with
    // zeros.
    if (!hit) return;
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-5f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-5f);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
}

// Coming from x = 10, the segment passes Disabled and enters FarBox at 5.5, a distance of 4.5. The
// diagonal climbs one unit per unit of x and meets NearBox's left side at (1.5, 0), 1.5 times the
// square root of 2 from its start. A start inside a box reports the start itself at distance 0,
// even for a segment of no length.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinecastTest,
    ::testing::Values(
        LineCase{"NearestOfTwo", {0, 0}, {10, 0}, nullptr, "NearBox", {1.5f, 0}, 1.5f},
        LineCase{"NearestFromTheOtherSideSkipsDisabled",
                 {10, 0},
                 {0, 0},
                 nullptr,
                 "FarBox",
                 {5.5f, 0},
                 4.5f},
        LineCase{"StartsInside", {2, 0}, {10, 0}, nullptr, "NearBox", {2, 0}, 0},
        LineCase{
            "ZeroLengthInside", {2.2f, 0.1f}, {2.2f, 0.1f}, nullptr, "NearBox", {2.2f, 0.1f}, 0},
        LineCase{"Diagonal", {0, -1.5f}, {4, 2.5f}, nullptr, "NearBox", {1.5f, 0}, 2.1213203f},
        LineCase{"Vertical", {0, 0}, {0, 10}, nullptr, "Blocker", {0, 1}, 1},
        LineCase{"TagFilterLooksPastOthers", {0, 0}, {0, 10}, "Goal", "Tagged", {0, 2.5f}, 2.5f},
        LineCase{"EndsOnTheEdge", {0, 0}, {1.5f, 0}, nullptr, "NearBox", {1.5f, 0}, 1.5f},
        LineCase{"StopsShort", {0, 0}, {1.4f, 0}, nullptr, "", {}, 0},
        LineCase{"PassesBeside", {0, -1}, {10, -1}, nullptr, "", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
