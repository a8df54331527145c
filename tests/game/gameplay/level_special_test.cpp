// The camera introduction of the special tutorial level and the tutorials' pointing hand, on
// the real gameplay scene's camera.
#include "game/gameplay/level_special.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "game/gameplay/hand.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::GameObject;

class LevelSpecialTest : public gameplaytest::GameplayTest {
  protected:
    void SetUp() override {
        UseLevel(gameplaytest::kOneGirlLevel);
        Boot();
    }
};

// A stand-in for the level's character, asleep until the introduction ends.
class Sleeper : public engine::Behaviour {};

TEST_F(LevelSpecialTest, TheCameraPullsBackFromTheTopAndThenTheLevelComesAlive) {
    engine::Camera* camera = engine::Camera::main();
    GameObject* bar = GameObject::Create("Bar");
    auto* sleeper = GameObject::Create("Character")->AddComponent<Sleeper>();
    sleeper->SetEnabled(false);
    auto* special = GameObject::Create("LevelSpecial")->AddComponent<game::LevelSpecial>();
    special->camera = camera;
    special->listUI = {bar};
    special->player = sleeper;
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2);
    EXPECT_FLOAT_EQ(camera->gameObject()->transform.localPosition.y, 2.5f);
    EXPECT_FALSE(bar->activeSelf());

    h.RunFor(1.95);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2);
    EXPECT_TRUE(special->isTut);
    h.RunFor(0.5);
    EXPECT_GT(camera->orthographicSize, 2);
    EXPECT_LT(camera->orthographicSize, 5);
    EXPECT_FALSE(sleeper->enabled());

    h.RunFor(1.2);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    EXPECT_NEAR(camera->gameObject()->transform.localPosition.y, 0, 1e-4);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(special->isTut);
    EXPECT_TRUE(sleeper->enabled());
}

TEST_F(LevelSpecialTest, TheHandSlidesUpOverAndOverOrSwingsBackAndForth) {
    GameObject* up = nullptr;
    GameObject* swing = nullptr;
    {
        engine::BuildScope scope;  // the hands move from when they wake, once wired
        up = GameObject::Create("HandUp");
        auto* slide = up->AddComponent<game::Hand>();
        slide->posEnd = 1;
        slide->delay = 0.5f;
        swing = GameObject::Create("HandSwing");
        auto* back = swing->AddComponent<game::Hand>();
        back->isMoveY = false;
        back->value = {2, 0, 0};
        back->timeMove = 0.5f;
    }
    h.RunFor(0.5);
    EXPECT_NEAR(up->transform.position().y, 0, 0.05);
    EXPECT_NEAR(swing->transform.localPosition.x, 2, 0.05);
    h.RunFor(0.5);
    EXPECT_NEAR(swing->transform.localPosition.x, 0, 0.05);  // and back
    h.RunFor(0.99);
    EXPECT_NEAR(up->transform.position().y, 1, 0.05);
    h.RunFor(0.05);
    EXPECT_LT(up->transform.position().y, 0.1);  // from the start again
}

}  // namespace
