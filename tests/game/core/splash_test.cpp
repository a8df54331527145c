// The launch through the real boot: the splash fills its bar, makes the long-lived services and
// hands over to the first playable scene; each playable scene plays the background music.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "game/core/audio_manager.h"
#include "game/core/data_manager.h"
#include "game/core/loading_spash.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"
#include "game/core/splash_scene.h"
#include "game/services/ads_manager.h"
#include "game/services/remote_config_manager.h"
#include "sdk/desktop/consent_form.h"
#include "sdk/desktop/desktop_consent.h"
#include "tests/support/harness.h"

namespace {

using engine::HeadlessAudio;
using game::PlayerPrefManager;
using testsupport::Harness;

class SplashTest : public ::testing::Test {
  protected:
    // A save at `level`, the remote flag as given, and a remote fetch that never answers, so
    // the flag stays as the test set it.
    void Save(int level, int optionLogic) {
        game::PlayerData data;
        data.level = level;
        h.settings.SetString(PlayerPrefManager::PlayerData, game::ToJson(data));
        h.settings.SetInt(PlayerPrefManager::OptionLogic, optionLogic);
        h.fakes.remoteConfig->fetchAnswers = false;
    }
    void BootWithMenu() {
        ASSERT_TRUE(h.BootSplash()) << h.error();
        // Over the game's own menu, counted.
        h.runtime().RegisterScene("Menu", [this] { ++menuBuilds; });
    }
    engine::Image& Bar() {
        engine::GameObject* bar =
            engine::GameObject::FindPath("Canvas/Screen/LoadingBar/Foreground");
        EXPECT_NE(bar, nullptr);
        return *bar->GetComponent<engine::Image>();
    }
    // Changes of the analytics "level" property, of that value when one is given.
    int LevelProperties(const std::string& value = "") const {
        int n = 0;
        for (const auto& p : h.fakes.analytics->userProperties)
            if (p.name == "level" && (value.empty() || p.value == value)) ++n;
        return n;
    }

    Harness h;
    int menuBuilds = 0;
};

struct ChoiceCase {
    const char* name;
    int level;
    int optionLogic;
    const char* scene;
    bool levelPropertyZero;  // SetUserLevel(0) follows the load
};

class SplashChoiceTest : public SplashTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SplashChoiceTest, NewPlayersPlayAtOnceOthersGoToTheMenu) {
    const ChoiceCase& c = GetParam();
    Save(c.level, c.optionLogic);
    BootWithMenu();
    ASSERT_TRUE(h.RunUntil([this] { return h.runtime().activeScene() != "Splash"; }, 5));
    EXPECT_EQ(h.runtime().activeScene(), c.scene);
    EXPECT_EQ(menuBuilds, std::string(c.scene) == "Menu" ? 1 : 0);
    EXPECT_EQ(LevelProperties("0"), c.levelPropertyZero ? 1 : 0);
    EXPECT_EQ(LevelProperties(), c.levelPropertyZero ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, SplashChoiceTest,
                         ::testing::Values(ChoiceCase{"level1_new", 1, 0, "Gameplay", true},
                                           ChoiceCase{"level1_fetched", 1, 1, "Menu", true},
                                           ChoiceCase{"level3_new", 3, 0, "Gameplay", false},
                                           ChoiceCase{"level3_fetched", 3, 1, "Menu", false},
                                           ChoiceCase{"level4_new", 4, 0, "Menu", false},
                                           ChoiceCase{"level4_fetched", 4, 1, "Menu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashTest, TheBarWaitsASecondThenFillsAndTheFullBarLoadsTheScene) {
    Save(1, 0);
    BootWithMenu();
    engine::Image& bar = Bar();
    EXPECT_EQ(bar.fillMethod, engine::Image::FillMethod::Horizontal);
    // The first frame starts the splash; up to a second after it the bar is as the scene set it.
    h.RunFrames(1);
    h.RunFor(game::LoadingSpash::kWaitSeconds - Harness::kFrame);
    EXPECT_EQ(bar.fillAmount, 0);
    // The frame a second after the first starts the fill, with that frame's step.
    h.RunFrames(1);
    const float fillSeconds = game::kSplashFillSeconds;
    const float step = float(Harness::kFrame) / fillSeconds;
    EXPECT_NEAR(bar.fillAmount, 1 - (1 - step) * (1 - step), 1e-4);  // the default ease-out
    // Half the fill time in: three quarters full.
    h.RunFor(fillSeconds / 2 - Harness::kFrame);
    EXPECT_NEAR(bar.fillAmount, 0.75f, 1e-4);
    h.RunFor(fillSeconds / 2 - Harness::kFrame);
    EXPECT_LT(bar.fillAmount, 1);
    EXPECT_EQ(h.runtime().activeScene(), "Splash");
    // The frame that fills it requests the scene, which loads at that frame's end: the splash
    // shows for exactly kSplashSeconds.
    h.RunFrames(1);
    EXPECT_EQ(h.runtime().activeScene(), "Gameplay");
    EXPECT_EQ(engine::Time::frameCount, int(game::kSplashSeconds * 60 + 0.5));
}

TEST_F(SplashTest, TheSplashMakesTheLongLivedServicesThatTheGameKeeps) {
    Save(1, 0);
    BootWithMenu();
    game::DataManager* data = game::DataManager::Instance;
    game::AudioManager* audio = game::AudioManager::Instance;
    game::RemoteConfigManager* remote = game::RemoteConfigManager::Instance;
    game::AdsManager* ads = game::AdsManager::Instance;
    ASSERT_NE(data, nullptr);
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(remote, nullptr);
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(data->playerData.level, 1);  // loaded before the bar fills
    ASSERT_TRUE(h.RunUntil([this] { return h.runtime().activeScene() == "Gameplay"; }, 5));
    h.RunFrames(1);
    EXPECT_EQ(game::DataManager::Instance, data);
    EXPECT_EQ(game::AudioManager::Instance, audio);
    EXPECT_EQ(game::RemoteConfigManager::Instance, remote);
    EXPECT_EQ(game::AdsManager::Instance, ads);
}

// The fetch runs beside the splash: one activated before the bar fills sends even a new player
// to the menu.
TEST_F(SplashTest, AFetchActivatedDuringTheSplashSendsANewPlayerToTheMenu) {
    Save(2, 0);
    h.fakes.remoteConfig->fetchAnswers = true;
    BootWithMenu();
    ASSERT_TRUE(h.RunUntil([this] { return h.runtime().activeScene() != "Splash"; }, 5));
    EXPECT_EQ(h.settings.GetInt(PlayerPrefManager::OptionLogic), 1);
    EXPECT_EQ(h.runtime().activeScene(), "Menu");
    EXPECT_EQ(LevelProperties("0"), 0);
}

// The consent flow starts with the splash: its form comes up over the bar, which stands still
// until the form is answered through the pointer; the splash then fills and hands over.
TEST_F(SplashTest, TheConsentFormComesUpOverTheSplashAndHoldsItUntilAnswered) {
    Save(1, 0);
    h.device.SetPlatform("Android");
    h.fakes.consent = nullptr;
    h.fakes.services.consent = std::make_unique<sdk::desktop::DesktopConsent>(
        sdk::desktop::DesktopConsentOptions{sdk::desktop::ConsentMode::Ask, &h.nativePrefs, 20},
        [] { return true; }, h.fakes.services.queue);
    BootWithMenu();
    const std::string form = sdk::desktop::ConsentForm::kName;
    ASSERT_TRUE(h.RunUntil([&] { return engine::GameObject::FindPath(form) != nullptr; }, 1));
    h.RunFor(game::kSplashSeconds + 1);
    EXPECT_EQ(h.runtime().activeScene(), "Splash");
    EXPECT_EQ(Bar().fillAmount, 0);

    ASSERT_TRUE(h.TapObject(form + "/" + sdk::desktop::ConsentForm::kConsentButton));
    EXPECT_TRUE(h.RunUntil([this] { return h.runtime().activeScene() == "Gameplay"; },
                           game::kSplashSeconds));
    EXPECT_EQ(h.settings.GetInt(PlayerPrefManager::CMPConsent), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
}

struct MusicCase {
    const char* name;
    int stored;  // "Music"; -1: never written
    bool muted;
};

class SceneMusicTest : public SplashTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(SceneMusicTest, TheGameplaySceneLoopsTheMusicUnlessItIsSwitchedOff) {
    const MusicCase& c = GetParam();
    if (c.stored >= 0) h.settings.SetInt(PlayerPrefManager::Music, c.stored);
    h.fakes.remoteConfig->fetchAnswers = false;  // a new player: the splash opens the level
    ASSERT_TRUE(h.BootSplash()) << h.error();
    h.RunFor(1);
    EXPECT_FALSE(h.audio.musicPlaying()) << "the splash is silent";
    ASSERT_TRUE(h.RunUntil([this] { return h.runtime().activeScene() == "Gameplay"; }, 5));
    h.RunFrames(2);
    EXPECT_EQ(h.audio.music(), "music_bg_default");
    EXPECT_EQ(h.audio.musicMuted(), c.muted);
    // Switched off, it starts silently: never a moment of sound.
    EXPECT_EQ(h.audio.Count(HeadlessAudio::Kind::Unmute), 0);
    ASSERT_EQ(h.audio.Count(HeadlessAudio::Kind::MusicStart), 1);

    // The next level's scene starts the track again, as the switch says.
    h.runtime().RequestScene("Gameplay");
    h.RunFrames(2);
    EXPECT_EQ(h.audio.Count(HeadlessAudio::Kind::MusicStart), 2);
    EXPECT_EQ(h.audio.musicMuted(), c.muted);
}

INSTANTIATE_TEST_SUITE_P(Switch, SceneMusicTest,
                         ::testing::Values(MusicCase{"never_set", -1, false},
                                           MusicCase{"on", 0, false}, MusicCase{"off", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
