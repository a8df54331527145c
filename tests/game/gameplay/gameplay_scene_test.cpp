/*
 * Boots the real game through the shared fixture and checks what the gameplay scene holds after
 * its first frame, then what a second load of that scene resets and what it keeps. Boot has to run
 * before anything else is read, because the level, the interface and the popups are reached
 * through static instances and named object paths. Level files of the test's own must be in place
 * before Boot as well.
 */
#include "game/gameplay/gameplay_scene.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/gameplay/ui_manager.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::GameObject;
using gameplaytest::GameplayTest;

class GameplaySceneTest : public GameplayTest {};

TEST_F(GameplaySceneTest, HoldsTheCameraTheLevelsAndTheirControllers) {
    Boot();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->tag, "MainCamera");
    EXPECT_EQ(camera->orthographicSize, 5);
    EXPECT_EQ(GameObject::FindPath("Background")->GetComponent<engine::SpriteRenderer>()->sprite,
              "bg_chapter0");

    // An entry stands for one level number, and its file name is empty where that number has no
    // file yet, so index n keeps meaning level n + 1.
    const std::vector<std::string> files =
        game::LevelFiles(game::LevelsDir(), game::LastLevelNumber(nullptr));
    ASSERT_EQ(level().listLevels.size(), files.size());
    for (std::size_t n = 0; n < level().listLevels.size(); ++n) {
        GameObject* t = level().listLevels[n];
        // Boot() starts at level 1, which is index 0 of the list.
        EXPECT_EQ(t->activeSelf(), n == 0);
        if (files[n].empty()) continue;  // a number not authored yet
        // Two digits as in the file names: n = 8 gives "09", n = 9 gives "10".
        const std::string number = (n < 9 ? "0" : "") + std::to_string(n + 1);
        EXPECT_EQ(t->GetComponent<game::LevelInfo>()->file,
                  "content/levels/level_" + number + ".json");
    }
    EXPECT_EQ(level().txtLevel,
              GameObject::FindPath("Canvas/TxtLevel")->GetComponent<engine::Text>());
    EXPECT_EQ(level().txtLevel->text, "Level 1");
    EXPECT_FALSE(level().txtSoon->gameObject()->activeSelf());
    EXPECT_FALSE(level().txtSoon->text.empty());
    EXPECT_NE(game::UIManager::Instance, nullptr);
    EXPECT_NE(game::PopupManager::Instance, nullptr);
    ASSERT_EQ(level().players.size(), 1u);
    EXPECT_EQ(level().player.front(), level().players.front()->gameObject());
}

TEST_F(GameplaySceneTest, ReloadGivesAFreshControllerAndKeepsTheLossCount) {
    UseLevel(gameplaytest::kOneGirlLevel, 2);
    Boot();
    game::GameManager* first = game::GameManager::Instance;
    first->countMove = 3;
    // A static of the class, so it outlives the controller; countMove belongs to the instance and
    // starts again at 0.
    game::UIManager::countLose = 2;
    h.runtime().RequestScene("Gameplay");
    h.RunFrames(2);
    ASSERT_NE(game::GameManager::Instance, nullptr);
    EXPECT_EQ(level().countMove, 0);
    EXPECT_EQ(level().count, 0);
    EXPECT_EQ(game::UIManager::countLose, 2);
    EXPECT_EQ(level().players.size(), 1u);
}

}  // namespace
