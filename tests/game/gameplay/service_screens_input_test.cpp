// The consent form and the demo advert cover the level: what the pointer does on them stays on
// them, and the level stands still underneath until they are gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/line_renderer.h"
#include "engine/time/time.h"
#include "game/core/player_pref_manager.h"
#include "game/services/ads_manager.h"
#include "sdk/desktop/consent_form.h"
#include "sdk/desktop/demo_advert_panel.h"
#include "sdk/desktop/desktop_ads.h"
#include "sdk/desktop/desktop_consent.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::Vec2;
using gameplaytest::LevelText;
using sdk::desktop::ConsentForm;
using sdk::desktop::DemoAdvertPanel;

// A Girl with a guide drawing, below her goal, to the left of the buttons that cover her.
constexpr float kX = -1.8f;
std::string GuidedGirlLevel() {
    return LevelText()
        .Character("Girl", {kX, -2}, {{"lineTut", {{kX, -1.8}, {kX, 1.8}}}})
        .Goal("Girl", {kX, 2})
        .Text();
}

const std::vector<Vec2> kFourOnTheGoal{{kX, -1.8f}, {kX, -0.5f}, {kX, 0.8f}, {kX, 1.8f}};

class ServiceScreensInputTest : public gameplaytest::GameplayTest {
  protected:
    void SetUp() override {
        h.device.SetPlatform("Android");
        UseLevel(GuidedGirlLevel());
    }

    // The desktop consent service asking through its form, which takes `loadFrames` to load,
    // with the level in front: the flow run again, as the re-consent popup's button runs it.
    void UseConsentForm(int loadFrames) {
        h.fakes.consent = nullptr;
        h.fakes.services.consent = std::make_unique<sdk::desktop::DesktopConsent>(
            sdk::desktop::DesktopConsentOptions{sdk::desktop::ConsentMode::Ask, &h.nativePrefs,
                                                loadFrames},
            [] { return true; }, h.fakes.services.queue);
        game::AdsManager::Instance->ResetCMP_Admob();
    }
    // A consenting player whose rewarded advert is the demo advert on screen.
    void UseDemoAdvert() {
        h.settings.SetInt(game::PlayerPrefManager::CMPConsent, 1);
        h.fakes.consent->initializeAnswers = true;
        h.fakes.ads = nullptr;
        auto demo = std::make_unique<sdk::desktop::DesktopAds>(
            sdk::desktop::DesktopAdsOptions{}, [] { return true; }, h.fakes.services.queue);
        ads = demo.get();
        h.fakes.services.ads = std::move(demo);
    }
    void ShowAdvert() {
        ASSERT_TRUE(h.RunUntil([&] { return ads->IsRewardedReady(); }, 2));
        int shown = 0;
        game::AdsManager::Instance->ShowRewardedAd([] {}, [] {}, [&] { ++shown; });
        ASSERT_EQ(shown, 1);
        ASSERT_NE(engine::GameObject::FindPath(DemoAdvertPanel::kName), nullptr);
    }

    int Points() { return character(0).line->positionCount(); }
    bool GuideShown() { return character(0).lineTut->activeSelf(); }
    // Presses on her, draws to her goal and lets go there: a whole stroke, on whatever covers.
    void StrokeOverEverything() { Draw(gameplaytest::Stroke({{kX, -1.8f}, {kX, 1.8f}}, 0.3f)); }

    sdk::desktop::DesktopAds* ads = nullptr;
};

TEST_F(ServiceScreensInputTest, StrokesOnTheConsentFormNeitherDrawNorClearAndTheLevelWaits) {
    Boot();
    UseConsentForm(90);
    // Before the form has loaded: a stroke too short to walk, kept on the goal.
    Draw(kFourOnTheGoal);
    ASSERT_EQ(Points(), 4);
    ASSERT_FALSE(GuideShown());
    ASSERT_TRUE(h.RunUntil([] { return engine::GameObject::FindPath(ConsentForm::kName); }, 3));

    h.Tap(h.WorldToScreen({kX, -2}));
    StrokeOverEverything();
    EXPECT_EQ(Points(), 4) << "the kept stroke is neither cleared nor drawn on";
    EXPECT_FALSE(GuideShown());
    EXPECT_FALSE(character(0).canMove);
    h.RunFor(3);
    EXPECT_EQ(level().count, 0);

    ASSERT_TRUE(h.TapObject(std::string(ConsentForm::kName) + "/" + ConsentForm::kConsentButton));
    h.RunFrames(3);
    EXPECT_EQ(engine::GameObject::FindPath(ConsentForm::kName), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(h.settings.GetInt(game::PlayerPrefManager::CMPConsent), 1);
    Draw({{kX, -1.8f}, {kX, 1.0f}, {kX, 1.8f}});
    EXPECT_TRUE(character(0).canMove);
    EXPECT_TRUE(h.RunUntil([&] { return level().count > 0; }, 6));
    EXPECT_TRUE(level().isWin);
}

TEST_F(ServiceScreensInputTest, StrokesOnTheDemoAdvertNeitherDrawNorClear) {
    UseDemoAdvert();
    Boot();
    Draw(kFourOnTheGoal);
    ASSERT_EQ(Points(), 4);
    ShowAdvert();

    h.Tap(h.WorldToScreen({kX, -2}));
    StrokeOverEverything();
    EXPECT_EQ(Points(), 4);
    EXPECT_FALSE(GuideShown());
    EXPECT_FALSE(character(0).canMove);

    ASSERT_TRUE(
        h.TapObject(std::string(DemoAdvertPanel::kName) + "/" + DemoAdvertPanel::kCloseButton));
    h.RunFrames(2);
    EXPECT_EQ(engine::GameObject::FindPath(DemoAdvertPanel::kName), nullptr);
    EXPECT_EQ(Points(), 4) << "nor does the tap that closed it";
    EXPECT_FALSE(GuideShown());
}

TEST_F(ServiceScreensInputTest, NoLevelIsPlayedOrWonUnderTheDemoAdvert) {
    UseDemoAdvert();
    Boot();
    StrokeOverEverything();
    ASSERT_TRUE(character(0).canMove);
    h.RunFrames(10);  // she is on her way
    ShowAdvert();
    const engine::Vec3 at = character(0).player->position();
    h.RunFor(4.5);
    EXPECT_EQ(character(0).player->position(), at);
    EXPECT_EQ(level().count, 0);
    // The advert ends by itself after its 5 s; the walk goes on and wins.
    ASSERT_TRUE(h.RunUntil([&] { return level().count > 0; }, 6));
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(engine::GameObject::FindPath(DemoAdvertPanel::kName), nullptr);
}

}  // namespace
