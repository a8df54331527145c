// How the gameplay interface looks, drawn by the real front end offscreen over the real game:
// the top bar, the skip tutorial over a lost level, and the level list.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/desktop/desktop_loop.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_manager.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/gameplay/ui_manager.h"
#include "game/scenes.h"
#include "tests/app/desktop/pixels.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/support/harness.h"

namespace {

using desktop_test::ShareNear;
using engine::Color;

const Color kOrange = Color::FromHex("#FF9F1C");
const Color kGreen = Color::FromHex("#36C46A");
const Color kGrey = Color::FromHex("#B8B8C8");
const Color kPanel = Color::FromHex("#FFF7E8");

class HudLookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SetLogSink([](const std::string&) {});
    }
    void TearDown() override { engine::SetLogSink(nullptr); }

    // The game at `level`, past the map's introduction; `lastFrames` more seconds are drawn.
    void Boot(int level) {
        game::PlayerData data;
        data.level = level;
        h.settings.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(data));
        h.settings.SetInt(game::PlayerPrefManager::First_Open, 1);
        ASSERT_TRUE(h.Boot()) << h.error();
        // From level 4 on (or once a remote fetch has been taken up) the splash opens the menu;
        // the bar is the level's.
        if (h.runtime().activeScene() != game::kSceneGameplay)
            h.runtime().LoadSceneNow(game::kSceneGameplay);
        h.RunFrames(1);
    }
    // Draws `seconds` more of the game offscreen at 540 × 960 and returns the last frame.
    desktop_test::Picture Shoot(const std::string& name, double seconds) {
        app::desktop::DesktopSettings settings;
        settings.offscreen = true;
        settings.runSeconds = seconds;
        settings.screenshotFile = folder.File(name + ".png");
        settings.dataDir = folder.Path();
        settings.artDir = std::string(QUILLORY_CONTENT_DIR) + "/art";
        std::string error;
        auto front = app::desktop::DesktopFrontEnd::Open(settings, &error);
        EXPECT_TRUE(front) << error;
        if (!front) return nullptr;
        std::ostringstream err;
        EXPECT_EQ(front->Run(h.runtime(), h.fakes.services, nullptr, nullptr, err), 0) << err.str();
        desktop_test::KeepForLooking(settings.screenshotFile, name);
        return desktop_test::LoadPicture(settings.screenshotFile);
    }

    // How much of the orange face of the bar's button centred `x` px from the left shows,
    // between its icon and its rim.
    static float Face(const SDL_Surface* shot, float x) {
        const float cx = x / 1080, cy = 110.0f / 1920;
        return ShareNear(shot, cx - 0.05f, cy - 0.004f, cx - 0.04f, cy + 0.004f, kOrange, 0.1f);
    }

    // How much of the face of the list's entry for `level` shows `color`, left of its number.
    static float EntryFace(const SDL_Surface* shot, int level, Color color) {
        engine::GameObject* popup =
            game::PopupManager::Instance->FindPopup(game::PopupType::PopupLevelSelect);
        engine::GameObject* entry =
            popup->Find("Panel/Scroll/Content/Level " + std::to_string(level));
        auto c = entry->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const float w = c[2].x - c[0].x, hgt = c[2].y - c[0].y;
        const float x0 = (c[0].x + 0.12f * w) / 1080, x1 = (c[0].x + 0.2f * w) / 1080;
        const float y0 = 1 - (c[0].y + 0.6f * hgt) / 1920, y1 = 1 - (c[0].y + 0.5f * hgt) / 1920;
        return ShareNear(shot, x0, y0, x1, y1, color, 0.1f);
    }

    quillory_test::TempFolder folder;
    testsupport::Harness h;
};

TEST_F(HudLookTest, TheBarHasItsFourRoundButtonsInTheTopCorners) {
    Boot(2);
    auto shot = Shoot("hud", 1.5);
    ASSERT_TRUE(shot);
    // Home and brush on the left, replay and skip on the right, the title free between them.
    for (float px : {100, 250, 830, 980}) EXPECT_GT(Face(shot.get(), px), 0.5f) << px;
    EXPECT_LT(ShareNear(shot.get(), 0.35f, 0.02f, 0.65f, 0.12f, kOrange, 0.1f), 0.01f);
}

TEST_F(HudLookTest, TheSkipTutorialDimsTheLevelAndLeavesTheSkipButtonBright) {
    Boot(2);
    game::UIManager::countLose = game::UIManager::kTutSkipLosses;
    auto shot = Shoot("tut_skip", 2.5);
    ASSERT_TRUE(shot);
    // The level darkened, the skip button in its full colour above the shade.
    EXPECT_LT(ShareNear(shot.get(), 0.1f, 0.5f, 0.9f, 0.7f, Color::FromHex("#9BE07A"), 0.1f),
              0.05f);
    EXPECT_GT(Face(shot.get(), 980), 0.5f);
    EXPECT_LT(Face(shot.get(), 100), 0.05f) << "home stays under the shade";
}

TEST_F(HudLookTest, TheLevelListShowsFiftyRoundEntriesOnItsPanel) {
    Boot(4);
    game::PopupManager::Instance->SpawnPopup(game::PopupType::PopupLevelSelect);
    auto shot = Shoot("level_list", 1);
    ASSERT_TRUE(shot);
    EXPECT_GT(ShareNear(shot.get(), 0.1f, 0.9f, 0.9f, 0.91f, kPanel), 0.5f)
        << "panel under the list";
    // Levels won in green, the next ones in orange; all fifty are made, so none is grey.
    EXPECT_GT(EntryFace(shot.get(), 1, kGreen), 0.5f);
    EXPECT_GT(EntryFace(shot.get(), 3, kGreen), 0.5f);
    for (int level : {4, 6, 7, 50}) {
        EXPECT_GT(EntryFace(shot.get(), level, kOrange), 0.5f) << level;
        EXPECT_LT(EntryFace(shot.get(), level, kGrey), 0.05f) << level;
    }
}

}  // namespace
