// The camera introduction of the special tutorial level and the tutorials' pointing hand, on
// the real gameplay scene's camera.
#include "game/gameplay/level_special.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/time/time.h"
#include "game/core/player_pref_manager.h"
#include "game/gameplay/hand.h"
#include "game/gameplay/ufo_cow.h"
#include "game/gameplay/ui_manager.h"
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

// Level 7, as authored, opens on the introduction: the view is held close on the saucer for 2 s
// and pulled back a step a frame (60 frames from size 2 to 5), with the title, the top bar and
// the countdown hidden, the Girl taking no stroke and the countdown waiting; then it plays.
class SpecialLevelTest : public gameplaytest::GameplayTest {};

TEST_F(SpecialLevelTest, LevelSevenHoldsItsCharacterAndCountdownThroughTheIntroduction) {
    h.settings.SetInt(game::PlayerPrefManager::First_Open, 1);
    Boot(7, 1);
    engine::Camera* camera = engine::Camera::main();
    GameObject* root = level().listLevels.at(6);
    auto* special = root->GetComponent<game::LevelSpecial>();
    auto* saucer = root->GetComponentInChildren<game::UFOCow>();
    ASSERT_NE(special, nullptr);
    ASSERT_NE(saucer, nullptr);
    GameObject* bar = game::UIManager::Instance->topUI;
    auto shown = [&] {
        return std::vector<bool>{level().txtLevel->gameObject()->activeSelf(), bar->activeSelf(),
                                 saucer->txtTime->gameObject()->activeSelf()};
    };
    const int afterFirstFrame = engine::Time::frameCount;
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2);
    EXPECT_FLOAT_EQ(camera->gameObject()->transform.localPosition.y, 2.5f);
    EXPECT_EQ(shown(), std::vector<bool>(3, false));
    EXPECT_FALSE(character(0).enabled());

    // The solution's stroke, drawn now, is not taken.
    auto* info = root->GetComponent<game::LevelInfo>();
    Draw(info->solution.at(0).points);
    h.RunFrames(1);
    EXPECT_FALSE(character(0).canMove);
    EXPECT_FALSE(character(0).line->enabled);

    // It ends exactly 3 s after the level's first frame: 2 s held, then 60 steps a frame.
    ASSERT_TRUE(h.RunUntil([&] { return !special->isTut; }, 4));
    EXPECT_EQ(engine::Time::frameCount - afterFirstFrame, 120 + 60);
    EXPECT_FLOAT_EQ(saucer->time, 12);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    EXPECT_NEAR(camera->gameObject()->transform.localPosition.y, 0, 1e-4);
    EXPECT_EQ(shown(), std::vector<bool>(3, true));
    EXPECT_TRUE(character(0).enabled());

    // From now on the countdown runs and the level plays.
    h.RunFor(1);
    EXPECT_NEAR(saucer->time, 11, 1e-3);
    PlaySolution();
    ASSERT_TRUE(h.RunUntil([&] { return level().isLevelOver(); }, 10));
    EXPECT_TRUE(level().isWin);
}

}  // namespace
