/*
 * Starts the whole game on an in-memory store and checks where the start ends up. A good start
 * goes from the splash to gameplay with one DataManager kept throughout; bad content makes Boot
 * return false with a message before a scene is loaded. The content folder is a static setting
 * that tests redirect, so it is put back after each test.
 */
#include "game/boot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/settings/memory_settings.h"
#include "game/core/data_manager.h"
#include "tests/engine/settings/temp_folder.h"

namespace {
using game::DataManager;

class BootTest : public ::testing::Test {
  protected:
    void SetUp() override { game::ResetStatics(); }
    void TearDown() override {
        DataManager::SetContentDir(QUILLORY_CONTENT_DIR);
        game::ResetStatics();
    }
    // Declared in order of need: the platform holds pointers to the store, and the runtime is
    // built on the platform.
    engine::MemorySettings store;
    engine::Platform platform{&store, &store};
    engine::Runtime runtime{platform};
    sdk::Services services;
};

TEST_F(BootTest, StartsOnTheSplashWithAPersistentDataManagerThenPlays) {
    std::string error;
    ASSERT_TRUE(game::Boot(runtime, services, &error)) << error;
    EXPECT_EQ(runtime.activeScene(), "Splash");
    ASSERT_NE(DataManager::Instance, nullptr);
    EXPECT_TRUE(DataManager::Instance->gameObject()->persistent());
    EXPECT_EQ(DataManager::Instance->listChapterData.size(), 7u);
    EXPECT_EQ(&game::GameServices(), &services);
    DataManager* data = DataManager::Instance;
    // Steps at most 600 frames, 10 seconds of game time, so a splash that never ends fails the
    // next check instead of hanging.
    for (int i = 0; i < 600 && runtime.activeScene() == "Splash"; ++i) runtime.Step(1.0 / 60);
    EXPECT_EQ(runtime.activeScene(), "Gameplay");
    EXPECT_EQ(DataManager::Instance, data);
    runtime.RequestScene("Gameplay");
    runtime.Step(1.0 / 60);
    EXPECT_EQ(DataManager::Instance, data);
}

TEST_F(BootTest, UnusableContentStartsNothing) {
    DataManager::SetContentDir("/nonexistent-quillory-content");
    std::string error;
    EXPECT_FALSE(game::Boot(runtime, services, &error));
    EXPECT_EQ(error, "/nonexistent-quillory-content/chapters.json: cannot be read");
    EXPECT_EQ(DataManager::Instance, nullptr);
    EXPECT_FALSE(game::HasGameServices());
    EXPECT_EQ(runtime.sceneLoadCount(), 0);
}

// A chapter whose background the art does not have stops the start, naming the chapter.
TEST_F(BootTest, AChapterBackgroundTheArtLacksStartsNothing) {
    quillory_test::TempFolder folder;
    const std::filesystem::path content = folder.Path() / "content";
    // Copies the shipped folder whole, so the edited background is the one difference from it.
    std::filesystem::copy(QUILLORY_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::stringstream chapters;
    chapters << std::ifstream(content / "chapters.json").rdbuf();
    std::string text = chapters.str();
    const std::string shipped = "\"bg_chapter3\"";
    // Stops the test if the text is absent, as replace at npos would throw.
    ASSERT_NE(text.find(shipped), std::string::npos);
    text.replace(text.find(shipped), shipped.size(), "\"bg_chapter9\"");
    // The temporary stream closes the file at the end of this statement, so Boot reads the
    // finished text.
    std::ofstream(content / "chapters.json") << text;

    DataManager::SetContentDir(content.string());
    std::string error;
    EXPECT_FALSE(game::Boot(runtime, services, &error));
    EXPECT_EQ(error, (content / "chapters.json").string() +
                         ": chapter 3: \"background\" names 'bg_chapter9', which is not a world "
                         "sprite of the art manifest");
    EXPECT_EQ(runtime.sceneLoadCount(), 0);
}

}  // namespace
