/*
 * Checks that positions, rotations and scales pass correctly through a chain of parents, and that
 * objects can be found by path and tag. Other tests move objects between parents, where each
 * transform must still lead back to its object and no cycle may arise. The last one works with
 * objects while no Runtime is alive, which is why it does not use the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace {
using namespace engine;

class TransformTest : public ::testing::Test {
  protected:
    Platform platform;
    Runtime runtime{platform};
};

// Compares with a tolerance, since rotation by 90 degrees leaves small rounding errors in the
// floats.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldValuesGoThroughParentsAndBack) {
    auto* root = GameObject::Create("Root");
    root->transform.localPosition = {1, 2, 0};
    root->transform.localScale = {2, 2, 1};
    root->transform.localRotationZ = 90;
    auto* child = GameObject::Create("Child", root);
    child->transform.localPosition = {1, 0, 0};

    // (1,0) scaled by 2 is (2,0), turned 90 degrees is (0,2), plus the parent's (1,2).
    ExpectNear(child->transform.position(), {1, 4, 0});
    EXPECT_FLOAT_EQ(child->transform.rotationZ(), 90);
    ExpectNear(child->transform.lossyScale(), {2, 2, 1});

    child->transform.SetPosition({3, 2, 0});
    // The way back undoes the parent in reverse: (3,2) less (1,2) is (2,0), turned by -90 degrees
    // is (0,-2), halved is (0,-1).
    ExpectNear(child->transform.localPosition, {0, -1, 0});
    ExpectNear(child->transform.position(), {3, 2, 0});

    // Reparenting keeps the world position by default.
    child->SetParent(nullptr);
    ExpectNear(child->transform.localPosition, {3, 2, 0});
    // The scale of 2 that came from the parent is now the child's own.
    ExpectNear(child->transform.localScale, {2, 2, 1});
}

TEST_F(TransformTest, FindByPathTagsAndActiveInHierarchy) {
    auto* popup = GameObject::Create("PopupVictory");
    auto* panel = GameObject::Create("Panel", popup);
    auto* next = GameObject::Create("ButtonNext", panel);
    next->tag = "Player";
    EXPECT_EQ(GameObject::FindPath("PopupVictory/Panel/ButtonNext"), next);
    // Find looks below the object, so the path leaves out its own name; FindPath begins with the
    // root's name.
    EXPECT_EQ(popup->Find("Panel/ButtonNext"), next);
    EXPECT_EQ(GameObject::FindPath("PopupVictory/Nope"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), next);

    panel->SetActive(false);
    // The object's own switch is untouched; only the inactive parent makes it inactive in the
    // hierarchy.
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(next->activeInHierarchy());
    // Inactive objects are still found by path, never by tag.
    EXPECT_EQ(GameObject::FindPath("PopupVictory/Panel/ButtonNext"), next);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    panel->SetActive(true);
    EXPECT_TRUE(next->activeInHierarchy());
}

// A transform finds its object by its place inside it; that must hold for every object, moved
// between parents or not.
TEST_F(TransformTest, TransformsLeadBackToTheirObjects) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root);
    auto* other = GameObject::Create("Other");
    // One object that changes parent joins two that do not, so both kinds are checked below.
    child->SetParent(other);
    for (GameObject* g : {root, child, other}) {
        EXPECT_EQ(g->transform.gameObject(), g) << g->name;
        auto* component = g->AddComponent<Behaviour>();
        EXPECT_EQ(&component->transform(), &g->transform) << g->name;
    }
    EXPECT_EQ(child->transform.parent(), &other->transform);
    EXPECT_EQ(root->transform.parent(), nullptr);
}

TEST_F(TransformTest, SetParentRefusesACycle) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    // Freed first, so that A may then go under its former child. The false turns off the default
    // of keeping the world position.
    b->SetParent(nullptr, false);
    a->SetParent(b, false);
    b->SetParent(a, false);  // would make a cycle: refused
    // The refused call leaves the earlier links as they were.
    EXPECT_EQ(a->parent(), b);
    EXPECT_EQ(b->parent(), nullptr);
}

}  // namespace

namespace {

// Regression: once a runtime had come and gone, objects made with none alive crashed.
TEST(WorldWithoutRuntimeTest, ObjectsMadeBeforeAndAfterARuntimeStillWork) {
    auto* before = engine::GameObject::Create("Loose");
    before->transform.localPosition = {1, 0, 0};
    engine::Destroy(before);
    {
        engine::Platform platform;
        engine::Runtime runtime{platform};
        engine::GameObject::Create("InRuntime");
        runtime.Step(1.0 / 60);
    }
    auto* after = engine::GameObject::Create("LooseAgain");
    // A new object starts at the origin, although the earlier loose one was moved to x = 1.
    EXPECT_EQ(after->transform.position().x, 0);
    engine::Destroy(after);
}

}  // namespace
