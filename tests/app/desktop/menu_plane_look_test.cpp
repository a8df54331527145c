// The menu's plane drawn through the real front end, offscreen, as a player sees it: in the sky
// over the map's background, and under a popup's shade and panel and under the tab bar.
#include <gtest/gtest.h>

#include <sstream>

#include "app/desktop/desktop_loop.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/manual_clock.h"
#include "engine/settings/memory_settings.h"
#include "engine/tween/tween.h"
#include "game/boot.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/home/menu_manager.h"
#include "tests/app/desktop/pixels.h"
#include "tests/engine/settings/temp_folder.h"

namespace {

using desktop_test::ShareNear;
using engine::Color;
using engine::Vec3;

const Color kWing = Color::FromHex("#4D96FF");
const Color kTail = Color::FromHex("#FF4D4D");

// A returning player's menu (level 4: no popup opens by itself) with the plane held at `at`;
// with `settings` the settings popup is opened once the menu stands. The last frame's picture.
desktop_test::Picture MenuWithPlaneAt(Vec3 at, bool settings, const std::string& name) {
    engine::SetLogSink([](const std::string&) {});
    quillory_test::TempFolder folder;
    app::desktop::DesktopSettings desk;
    desk.offscreen = true;
    desk.windowWidth = 270;
    desk.windowHeight = 480;
    desk.runSeconds = 30;
    desk.screenshotFile = folder.File(name + ".png");
    desk.dataDir = folder.Path();
    desk.artDir = std::string(QUILLORY_CONTENT_DIR) + "/art";
    std::string error;
    auto front = app::desktop::DesktopFrontEnd::Open(desk, &error);
    EXPECT_TRUE(front) << error;
    if (!front) return nullptr;

    engine::MemorySettings store, prefs;
    engine::ManualClock clock{engine::LocalDateTime{2026, 12, 22, 9, 0, 0}};
    game::PlayerData player;
    player.level = 4;
    store.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(player));
    store.SetInt(game::PlayerPrefManager::First_Open, 1);
    engine::Device device;
    engine::Platform platform{&store, &prefs, &clock, &device, front->audio()};
    std::ostringstream err;
    {
        game::ResetStatics();
        engine::Runtime runtime{platform};
        sdk::Services services;
        EXPECT_TRUE(game::Boot(runtime, services, &error)) << error;
        int menuFrames = 0;
        auto finished = [&] {
            if (!game::MenuManager::Instance) return false;
            if (engine::GameObject* plane = engine::GameObject::FindPath("Airplane")) {
                engine::Tween::Kill(plane->transform);
                plane->transform.localPosition = at;
            }
            ++menuFrames;
            // The clouds have opened by then, and the popup has grown in.
            if (settings && menuFrames == 90)
                game::PopupManager::Instance->SpawnPopup(game::PopupType::PopupSetting);
            return menuFrames >= 150;
        };
        EXPECT_EQ(front->Run(runtime, services, nullptr, &clock, err, {}, finished), 0)
            << err.str();
    }
    game::ResetStatics();
    engine::SetLogSink(nullptr);
    desktop_test::KeepForLooking(desk.screenshotFile, name);
    return desktop_test::LoadPicture(desk.screenshotFile);
}

// The plane at the sky's middle (y 3 of the world's 5 above the centre), about a sixth of the
// picture's height from its top.
constexpr float kSkyTop = 0.16f, kSkyBottom = 0.25f;

TEST(MenuPlaneLookTest, ShowsInTheSkyOverTheMapsBackground) {
    auto shot = MenuWithPlaneAt({0, 3, 0}, false, "menu_plane");
    ASSERT_TRUE(shot);
    EXPECT_GT(ShareNear(shot.get(), 0.35f, kSkyTop, 0.65f, kSkyBottom, kWing), 0.005f);
    EXPECT_GT(ShareNear(shot.get(), 0.35f, kSkyTop, 0.65f, kSkyBottom, kTail), 0.003f);
}

TEST(MenuPlaneLookTest, IsDrawnUnderThePopupAndTheTabBar) {
    auto shot = MenuWithPlaneAt({0, 3, 0}, true, "menu_plane_settings");
    ASSERT_TRUE(shot);
    // The shade dims it: none of its bright colours is left.
    EXPECT_LT(ShareNear(shot.get(), 0.35f, kSkyTop, 0.65f, kSkyBottom, kWing), 0.002f);
    EXPECT_LT(ShareNear(shot.get(), 0.35f, kSkyTop, 0.65f, kSkyBottom, kTail), 0.002f);
    // Held where the popup's panel is, it does not show through.
    shot = MenuWithPlaneAt({0, 0, 0}, true, "menu_plane_panel");
    ASSERT_TRUE(shot);
    EXPECT_LT(ShareNear(shot.get(), 0.35f, 0.45f, 0.65f, 0.55f, kWing, 0.15f), 0.002f);
    // Held behind the tab bar, neither.
    shot = MenuWithPlaneAt({0, -4.4f, 0}, false, "menu_plane_tabbar");
    ASSERT_TRUE(shot);
    EXPECT_LT(ShareNear(shot.get(), 0.3f, 0.9f, 0.7f, 0.98f, kWing, 0.15f), 0.002f);
    EXPECT_LT(ShareNear(shot.get(), 0.3f, 0.9f, 0.7f, 0.98f, kTail, 0.15f), 0.002f);
}

}  // namespace
