// The desktop consent form and demo advert as a user meets them: on screen above the game,
// answered through the pointer, their answers delivered through the frame's queue.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/manual_clock.h"
#include "engine/settings/memory_settings.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "sdk/desktop/consent_form.h"
#include "sdk/desktop/demo_advert_panel.h"
#include "sdk/desktop/desktop_ads.h"
#include "sdk/desktop/desktop_consent.h"
#include "sdk/desktop/overlay_ui.h"

namespace {

using sdk::desktop::ConsentForm;
using sdk::desktop::ConsentMode;
using sdk::desktop::DemoAdvertPanel;
using Strings = std::vector<std::string>;

// Joins the consent and advert services to a running engine. Callbacks write what happened into
// steps and seen, and the tests compare those lists with what FindPath sees on screen.
class DesktopScreensTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        // The time scale is static and an advert changes it, so it is reset on both sides of a
        // test to keep one test's pause out of the next.
        engine::Time::Reset();
        runtime =
            std::make_unique<engine::Runtime>(engine::Platform{&store, &prefs, &clock, &device});
    }
    void TearDown() override {
        // The services go first because their destructors take down screens that live in the
        // runtime.
        consent.reset();
        ads.reset();
        runtime.reset();
        engine::Time::Reset();
    }

    // Frames as the front end runs them: the services' answers, then the frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Pumping before the step means that an answer queued during a step is delivered one
            // frame later. Tests that end on a screen closing therefore run another frame before
            // reading steps or seen.
            queue->Pump();
            runtime->Step(kFrame, pointer);
        }
    }
    bool Shown(const char* name) { return engine::GameObject::FindPath(name) != nullptr; }
    // A press on the object's centre in one frame, the release in the next.
    void Tap(const std::string& path) {
        engine::GameObject* obj = engine::GameObject::FindPath(path);
        // A fatal assertion leaves only this function, so the calling test carries on after a
        // missing button.
        ASSERT_NE(obj, nullptr) << path;
        pointer = {true, sdk::desktop::overlay::ScreenCentre(*obj)};
        Frames(1);
        // Only held changes; the position stays on the button, so press and release land on the
        // same object.
        pointer.held = false;
        Frames(1);
    }

    // The form mode comes from the test, and prefs is the store in which the answer is later
    // looked up. The connection is asked for at each call, so online may change afterwards.
    void MakeConsent(ConsentMode mode) {
        consent = std::make_unique<sdk::desktop::DesktopConsent>(
            sdk::desktop::DesktopConsentOptions{mode, &prefs, 5}, [this] { return online; }, queue);
    }
    // The game's consent flow, up to the form step; the step's answer is noted in `steps`.
    void RunFlow() {
        // Each step starts inside the answer to the one before, so the order in steps is the order
        // of the flow. A failed update ends it there, and no form is requested.
        consent->Initialize([this] {
            steps.push_back("initialized");
            // Clears the answer of an earlier run so that the mode under test decides afresh. The
            // mode test plants an old value to check this.
            consent->Reset();
            consent->RequestInfoUpdate({}, [this](const auto& e) {
                steps.push_back(e ? "update error" : "updated");
                if (e) return;
                consent->LoadAndShowFormIfRequired(
                    [this](const auto& f) { steps.push_back(f ? "form error" : "form done"); });
            });
        });
    }

    void MakeAds(sdk::desktop::AdvertScreen screen) {
        sdk::desktop::DesktopAdsOptions options;
        // The four frames run below are enough for a load of two, so the advert is ready when this
        // returns.
        options.loadFrames = 2;
        options.screen = screen;
        ads = std::make_unique<sdk::desktop::DesktopAds>(
            options, [this] { return online; }, queue);
        // The reward and the closing are noted with the pump they arrived in, which lets a test
        // check that they came in the same frame.
        ads->SetRewardedEvents({
            .onDisplayed = [this] { seen.push_back("displayed"); },
            .onRewardReceived = [this] { seen.push_back("reward@" + std::to_string(Pumps())); },
            .onClosed = [this] { seen.push_back("closed@" + std::to_string(Pumps())); },
            .onRevenuePaid = [this](const sdk::AdImpression&) { seen.push_back("revenue"); },
        });
        ads->Init({}, [] {});
        ads->LoadRewarded("0123456789abcdef");
        Frames(4);
        ASSERT_TRUE(ads->IsRewardedReady());
    }
    int Pumps() const { return int(queue->Frame()); }

    engine::MemorySettings store;
    engine::MemorySettings prefs;
    engine::ManualClock clock{engine::LocalDateTime{2026, 12, 22, 8, 30, 0}};
    engine::Device device;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<sdk::CallbackQueue> queue = std::make_shared<sdk::CallbackQueue>();
    // Passed to each step and kept between them, so a press lasts until Tap clears held.
    engine::PointerState pointer;
    bool online = true;
    std::unique_ptr<sdk::desktop::DesktopConsent> consent;
    std::unique_ptr<sdk::desktop::DesktopAds> ads;
    Strings steps;
    Strings seen;
};

// --- consent -------------------------------------------------------------------------------

struct ConsentCase {
    const char* name;
    ConsentMode mode;
    const char* tap;  // the form's button tapped, or null when no form shows
    // The text expected under kAddtlConsentKey, or nothing when the key must be absent afterwards.
    std::optional<std::string> stored;
    sdk::ConsentStatus status;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopConsentModeTest : public DesktopScreensTest,
                               public ::testing::WithParamInterface<ConsentCase> {};

// Runs the flow once per mode. Where a form appears, the flow has to stop at it until its button
// is tapped; the other modes must reach "form done" without showing anything.
TEST_P(DesktopConsentModeTest, TheAnswerIsWrittenWhereTheGameReadsIt) {
    const ConsentCase& c = GetParam();
    MakeConsent(c.mode);
    // An answer left from before. The reset in the flow must remove it, which also makes the
    // "outside" case, where nothing new is stored, expect no key at all.
    prefs.SetString(sdk::desktop::kAddtlConsentKey, "left from an earlier answer");
    RunFlow();
    Frames(20);
    EXPECT_EQ(Shown(ConsentForm::kName), c.tap != nullptr);
    EXPECT_EQ(consent->IsFormShowing(), c.tap != nullptr);
    if (c.tap) {
        // The third step is missing while the form is up, so the callback isn't answered before
        // the user has chosen.
        EXPECT_EQ(steps, (Strings{"initialized", "updated"})) << "the form waits for its answer";
        EXPECT_FALSE(prefs.HasKey(sdk::desktop::kAddtlConsentKey)) << "forgotten by the reset";
        Tap(std::string(ConsentForm::kName) + "/" + c.tap);
        Frames(2);
        EXPECT_FALSE(Shown(ConsentForm::kName));
    }
    EXPECT_EQ(steps, (Strings{"initialized", "updated", "form done"}));
    EXPECT_EQ(consent->Status(), c.status);
    // Holds for refusal too: declining is an obtained answer, and adverts may still be requested.
    EXPECT_TRUE(consent->CanRequestAds());
    if (c.stored) {
        EXPECT_EQ(prefs.GetString(sdk::desktop::kAddtlConsentKey), *c.stored);
        EXPECT_EQ(prefs.GetInt(sdk::desktop::kGdprAppliesKey), 1);
    } else {
        EXPECT_FALSE(prefs.HasKey(sdk::desktop::kAddtlConsentKey));
    }
}

// The last argument turns the case names into test names, so they have to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    DesktopConsent, DesktopConsentModeTest,
    ::testing::Values(ConsentCase{"ask_consent", ConsentMode::Ask, ConsentForm::kConsentButton,
                                  sdk::desktop::kConsentedProviders, sdk::ConsentStatus::Obtained},
                      ConsentCase{"ask_do_not_consent", ConsentMode::Ask,
                                  ConsentForm::kDeclineButton, sdk::desktop::kNoProviders,
                                  sdk::ConsentStatus::Obtained},
                      ConsentCase{"accept", ConsentMode::Accept, nullptr,
                                  sdk::desktop::kConsentedProviders, sdk::ConsentStatus::Obtained},
                      ConsentCase{"decline", ConsentMode::Decline, nullptr,
                                  sdk::desktop::kNoProviders, sdk::ConsentStatus::Obtained},
                      ConsentCase{"outside", ConsentMode::Outside, nullptr, std::nullopt,
                                  sdk::ConsentStatus::NotRequired}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopScreensTest, OfflineTheUpdateFailsAndNoFormShows) {
    online = false;
    MakeConsent(ConsentMode::Ask);
    RunFlow();
    Frames(20);
    // The missing third entry shows that the form step was never answered, because RunFlow stops
    // at the error.
    EXPECT_EQ(steps, (Strings{"initialized", "update error"}));
    EXPECT_FALSE(Shown(ConsentForm::kName));
    EXPECT_FALSE(consent->CanRequestAds());
}

// Skips RunFlow and asks for the form straight away, so no update has told the service whether one
// is required.
TEST_F(DesktopScreensTest, AFormStepBeforeAnUpdateIsAnError) {
    MakeConsent(ConsentMode::Ask);
    std::optional<sdk::ConsentError> error;
    consent->LoadAndShowFormIfRequired([&](const auto& e) { error = e; });
    Frames(20);
    ASSERT_TRUE(error);
    EXPECT_FALSE(Shown(ConsentForm::kName));
}

// --- the demo advert ---------------------------------------------------------------------------

TEST_F(DesktopScreensTest, AdvertWatchedToTheEndRewardsAndClosesInOneFrame) {
    MakeAds(sdk::desktop::AdvertScreen::Panel);
    // A value other than the default 1, so that restoring the game's own scale can be told from
    // resetting it.
    engine::Time::timeScale = 0.5f;  // whatever the game had
    ads->ShowRewarded();
    EXPECT_TRUE(Shown(DemoAdvertPanel::kName));
    EXPECT_TRUE(ads->IsShowing());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0) << "the game stands still under it";
    EXPECT_FALSE(ads->IsRewardedReady());
    // At 60 steps a second this is 4 seconds, and the advert is still running. It is gone after
    // one more second, although the time scale is 0, so its countdown can't depend on scaled time.
    Frames(4 * 60);
    EXPECT_EQ(seen, (Strings{"displayed", "revenue"}));
    Frames(60);
    EXPECT_FALSE(Shown(DemoAdvertPanel::kName));
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);
    // The panel closed during a step, and its answers may wait in the queue for the next pump.
    Frames(1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].substr(0, 7), "reward@");
    // Both prefixes are seven characters long, so substr(7) leaves the frame number: "reward@300"
    // would call for "closed@300".
    EXPECT_EQ(seen[3], "closed@" + seen[2].substr(7)) << "the same frame";
}

TEST_F(DesktopScreensTest, AdvertClosedEarlyOnlyCloses) {
    MakeAds(sdk::desktop::AdvertScreen::Panel);
    ads->ShowRewarded();
    // One second in, well before the end at which a reward is due.
    Frames(60);
    Tap(std::string(DemoAdvertPanel::kName) + "/" + DemoAdvertPanel::kCloseButton);
    Frames(2);
    EXPECT_FALSE(Shown(DemoAdvertPanel::kName));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].substr(0, 7), "closed@");
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    // Runs past the advert's full length to show that no reward arrives late for an advert that
    // was closed.
    Frames(10 * 60);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DesktopScreensTest, WithNobodyToWatchTheAdvertPaysAtOnce) {
    MakeAds(sdk::desktop::AdvertScreen::Instant);
    ads->ShowRewarded();
    EXPECT_FALSE(Shown(DemoAdvertPanel::kName));
    // With no panel there is nothing to stand still for, so the game's time is left running.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    Frames(3);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].substr(0, 7), "reward@");
    EXPECT_EQ(seen[3], "closed@" + seen[2].substr(7));
}

TEST_F(DesktopScreensTest, AServiceGoneWithItsScreenUpTakesTheScreenAndThePauseWithIt) {
    MakeAds(sdk::desktop::AdvertScreen::Panel);
    ads->ShowRewarded();
    MakeConsent(ConsentMode::Ask);
    RunFlow();
    // A third of a second, long enough for the form to appear and too short for the advert to end
    // by itself.
    Frames(20);
    ASSERT_TRUE(Shown(ConsentForm::kName));
    ads.reset();
    consent.reset();
    // Checked before another frame runs, so the destructor itself must have lifted the pause.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    Frames(1);
    EXPECT_FALSE(Shown(DemoAdvertPanel::kName));
    EXPECT_FALSE(Shown(ConsentForm::kName));
    // Expects nothing by itself: it lets the game run on, so that anything left behind by the
    // destroyed services would get its chance to act.
    Frames(60);
}

}  // namespace
