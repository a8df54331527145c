// Autoplay meets the desktop consent form: it answers "Consent" through the pointer and draws
// again a stroke the form cut short.
#include <gtest/gtest.h>

#include <memory>

#include "app/autoplay.h"
#include "app/headless_loop.h"
#include "game/core/player_pref_manager.h"
#include "game/services/ads_manager.h"
#include "sdk/desktop/desktop_consent.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

class AutoplayConsentTest : public gameplaytest::GameplayTest {
  protected:
    // The form loads `loadFrames` after the consent service is asked. At launch it comes up over
    // the splash; here the flow is run again once the level is in front, as the re-consent
    // popup's button runs it, so that the form comes up over the level a few frames in.
    void UseConsentForm(int loadFrames) {
        h.device.SetPlatform("Android");
        h.fakes.consent = nullptr;
        auto consent = std::make_unique<sdk::desktop::DesktopConsent>(
            sdk::desktop::DesktopConsentOptions{sdk::desktop::ConsentMode::Ask, &h.nativePrefs,
                                                loadFrames},
            [] { return true; }, h.fakes.services.queue);
        form = consent.get();
        h.fakes.services.consent = std::move(consent);
        autoplay.WatchServices(form, nullptr);
        game::AdsManager::Instance->ResetCMP_Admob();
    }
    // Frames as the headless loop runs them, with autoplay's pointer.
    engine::PointerState Frame() {
        h.fakes.services.Pump();
        engine::PointerState pointer = autoplay.Next();
        h.runtime().Step(testsupport::Harness::kFrame, pointer);
        return pointer;
    }

    sdk::desktop::DesktopConsent* form = nullptr;
    app::Autoplay autoplay;
};

TEST_F(AutoplayConsentTest, AStrokeTheFormCutShortIsDrawnAgainAfterConsenting) {
    // The first stroke starts half a second in; the form comes up in the middle of it.
    Boot(1);
    UseConsentForm(app::Autoplay::kSettleFrames + 10);
    bool heldBefore = false;
    for (int f = 0; f < 120; ++f) {
        const bool held = Frame().held;
        if (form->IsFormShowing()) break;
        heldBefore = held;
    }
    ASSERT_TRUE(form->IsFormShowing());
    EXPECT_TRUE(heldBefore) << "the stroke was being drawn";

    app::RunHeadless(h.runtime(), h.fakes.services, 8, nullptr, &h.clock, &autoplay);
    EXPECT_FALSE(form->IsFormShowing());
    EXPECT_EQ(h.settings.GetInt(game::PlayerPrefManager::CMPConsent), 1);
    EXPECT_EQ(Logged("consent_click"), 1u);
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(autoplay.levelsPlayed(), 1);
}

}  // namespace
