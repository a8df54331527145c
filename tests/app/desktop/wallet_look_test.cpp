// The gold counter and the out-of-gold popup drawn through the real front end, offscreen, as a
// player sees them on a spending screen.
#include <gtest/gtest.h>

#include <sstream>

#include "app/desktop/desktop_loop.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/settings/memory_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/boot.h"
#include "game/core/core_content.h"
#include "game/core/data_manager.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/economy/popup_out_of_gold.h"
#include "game/economy/wallet.h"
#include "game/economy/wallet_templates.h"
#include "tests/app/desktop/pixels.h"
#include "tests/engine/settings/temp_folder.h"

namespace {

using desktop_test::ShareNear;
using engine::Color;
using engine::GameObject;

// Opens the popup once the screen has started, as a purchase that finds the gold short does.
class Purchase : public engine::Behaviour {
  public:
    int cost = 140;
    void Start() override {
        if (!game::Wallet::CanAfford(cost)) game::PopupOutOfGold::Open(cost);
    }
};

// A building screen's top: the meadow, the counter at the top left, then the popup over it.
void BuildSpendingScreen() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->backgroundColor = Color::FromHex("#BFE8FF");
    auto* bg = GameObject::Create("Background")->AddComponent<engine::SpriteRenderer>();
    bg->sprite = "bg_chapter0";
    bg->size = {5.625f, 10};
    GameObject::Create("DataManager")->AddComponent<game::DataManager>();

    GameObject* canvas = GameObject::Create("TopBar");
    canvas->AddComponent<engine::Canvas>();
    GameObject* counter = engine::Instantiate(engine::Resources::Load("UI/ButtonGold"), canvas);
    auto* rect = counter->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->SetAnchoredPosition({230, -110});
    game::PopupManager::Create();
    GameObject::Create("Purchase")->AddComponent<Purchase>();
}

TEST(WalletLookTest, TheOutOfGoldPopupOverTheCounter) {
    engine::SetLogSink([](const std::string&) {});
    quillory_test::TempFolder folder;
    app::desktop::DesktopSettings settings;
    settings.offscreen = true;
    settings.runSeconds = 1;
    settings.screenshotFile = folder.File("out_of_gold.png");
    settings.dataDir = folder.Path();
    settings.artDir = std::string(QUILLORY_CONTENT_DIR) + "/art";
    std::string error;
    auto front = app::desktop::DesktopFrontEnd::Open(settings, &error);
    ASSERT_TRUE(front) << error;

    engine::MemorySettings store;
    game::PlayerData player;
    player.gold = 100;
    store.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(player));
    store.SetInt(game::PlayerPrefManager::InternetOn, 1);
    engine::Platform platform;
    platform.settings = &store;
    platform.nativePrefs = &store;
    platform.audio = front->audio();
    std::ostringstream err;
    {
        game::ResetStatics();
        engine::Runtime runtime{platform};
        game::RegisterCoreContent();
        game::RegisterWalletTemplates();
        runtime.RegisterScene("Shop", BuildSpendingScreen);
        runtime.LoadSceneNow("Shop");
        sdk::Services services;
        EXPECT_EQ(front->Run(runtime, services, nullptr, nullptr, err), 0) << err.str();
    }
    game::ResetStatics();
    engine::SetLogSink(nullptr);
    desktop_test::KeepForLooking(settings.screenshotFile, "out_of_gold");
    auto shot = desktop_test::LoadPicture(settings.screenshotFile);
    ASSERT_TRUE(shot);
    // The panel's face in the middle, the green advert button in its lower half, the shade
    // dimming the meadow at the bottom.
    EXPECT_GT(ShareNear(shot.get(), 0.2f, 0.45f, 0.8f, 0.5f, Color::FromHex("#FFF7E8")), 0.3f);
    EXPECT_GT(ShareNear(shot.get(), 0.35f, 0.6f, 0.65f, 0.66f, Color::FromHex("#36C46A")), 0.2f);
    EXPECT_LT(ShareNear(shot.get(), 0, 0.9f, 1, 1, Color::FromHex("#9BE07A"), 0.1f), 0.05f);
}

}  // namespace
