// The consent step at start, the consent flow and check, and the re-consent gate before a
// rewarded advert.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_init.h"
#include "game/core/popup_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/popup_cmp.h"
#include "game/services/remote_config_manager.h"
#include "tests/game/services/services_fixture.h"

namespace {

using game::AdsManager;
using game::PlayerPrefManager;
using sdk::ConsentStatus;
using Strings = std::vector<std::string>;

// Both strings carry the same numbers but in different places: here three stand between the first
// and second tildes, while kNoProviders has nothing there. The state table expects an undecided
// Android user to end at 1 with this string and at 2 with the other.
constexpr const char* kConsenting = "2~89.2072.70~dv.1205";
constexpr const char* kNoProviders = "2~~dv.89.2072.70.1205";

// The base SetUp launches nothing, so a test can first put the stored consent, the preferences and
// the fakes in place and then call LaunchAds. Android is the default because the same consenting
// string on iOS ends as declined.
class AdsConsentTest : public servicestest::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        device.SetPlatform("Android");
        // The form, when it shows, leaves the consent string the test put in the preferences.
        fakes.consent->statusAfterUpdate = ConsentStatus::Required;
    }

    // The services as the first scene makes them; their starts run in the first frame.
    void LaunchAds() {
        Launch();
        Create<game::RemoteConfigManager>("RemoteConfigManager");
        ads = Create<AdsManager>("AdsManager");
    }
    // 0 is undecided, 1 consented and 2 declined, as the rows of the state table use them.
    int Consent() { return store.GetInt(PlayerPrefManager::CMPConsent); }
    // Searching backwards from position 0 can match only at the start of a name, so rfind acts as
    // a prefix test. Other analytics events drop out and the logged order is kept.
    Strings ConsentEvents() {
        Strings out;
        for (const std::string& name : fakes.analytics->EventNames())
            if (name.rfind("consent_", 0) == 0) out.push_back(name);
        return out;
    }

    // Null until LaunchAds runs.
    AdsManager* ads = nullptr;
};

struct StateCase {
    const char* name;
    int storedConsent;
    std::optional<std::string> consentString;  // in the platform's preferences; none: absent
    const char* platform;
    int consentAfter;
    Strings events;
    // Expects exactly one reset and one information update when true, and neither when false.
    bool flowRuns;
    bool sdkStarted;
};
// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// StateCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsConsentStateTest : public AdsConsentTest,
                            public ::testing::WithParamInterface<StateCase> {};

TEST_P(AdsConsentStateTest, TheStoredStateAndTheConsentStringDecide) {
    const StateCase& c = GetParam();
    store.SetInt(PlayerPrefManager::CMPConsent, c.storedConsent);
    if (c.consentString) prefs.SetString(AdsManager::kAddtlConsentKey, *c.consentString);
    device.SetPlatform(c.platform);
    LaunchAds();
    Frames(10);

    EXPECT_EQ(Consent(), c.consentAfter);
    EXPECT_EQ(ConsentEvents(), c.events);
    EXPECT_EQ(fakes.consent->resets, c.flowRuns ? 1 : 0);
    // An ASSERT, because the next check indexes the first update and must not run on an empty
    // list.
    ASSERT_EQ(fakes.consent->infoUpdates.size(), c.flowRuns ? 1u : 0u);
    if (c.flowRuns) {
        EXPECT_FALSE(fakes.consent->infoUpdates[0].underAgeOfConsent);
    }
    EXPECT_EQ(fakes.ads->inits.size(), c.sdkStarted ? 1u : 0u);
    EXPECT_EQ(ads->adServiceStarted(), c.sdkStarted);
    // Once started, the SDK loads the rewarded advert.
    EXPECT_EQ(fakes.ads->loads.size(), c.sdkStarted ? 1u : 0u);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
}

// The undecided rows run the flow and differ in what the string yields: absent gives 1, readable
// gives 1 or 2 with an event, and too short or on iOS gives 2 with no event. The last two rows
// pair a stored decision with a string that says the opposite, which shows that the stored value
// wins.
INSTANTIATE_TEST_SUITE_P(
    AdsConsent, AdsConsentStateTest,
    ::testing::Values(StateCase{"undecided_outside_the_region", 0, std::nullopt, "Android", 1,
                                Strings{"consent_outside"}, true, true},
                      StateCase{"undecided_consents", 0, kConsenting, "Android", 1,
                                Strings{"consent_click"}, true, true},
                      StateCase{"undecided_declines_with_no_providers", 0, kNoProviders, "Android",
                                2, Strings{"consent_dont_click"}, true, false},
                      StateCase{"undecided_string_too_short_to_read", 0, "2~", "Android", 2,
                                Strings{}, true, false},
                      StateCase{"undecided_on_another_platform", 0, kConsenting, "iOS", 2,
                                Strings{}, true, false},
                      StateCase{"consented_starts_the_sdk_without_asking", 1, kNoProviders,
                                "Android", 1, Strings{}, false, true},
                      StateCase{"declined_starts_nothing", 2, kConsenting, "Android", 2, Strings{},
                                false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With 30-frame answers the form is up after 61 frames and still up after 90, and the 91st ends
// it. Consent is stored and time restarts in that same frame. No consent string is set, so the
// result is 1, as for a user outside the region.
TEST_F(AdsConsentTest, TheGameStandsStillWhileTheFormIsUp) {
    fakes.consent->answerFrames = 30;
    LaunchAds();
    Frames(1 + 30 + 30);  // the start, then the update answers
    EXPECT_EQ(fakes.consent->formSteps, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
    Frames(29);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0) << "the form is still up";
    EXPECT_EQ(Consent(), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(Consent(), 1);
}

struct ServiceErrorCase {
    const char* name;
    bool updateFails;
    bool formFails;
    // False models a form that closes without an error while adverts are still not permitted. It
    // is the one row in which the SDK stays off.
    bool adsAllowedAfterForm;
    int consentAfter;
    bool sdkStarted;
};
void PrintTo(const ServiceErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsConsentServiceTest : public AdsConsentTest,
                              public ::testing::WithParamInterface<ServiceErrorCase> {};

// Consent-service errors never block the game: the SDK starts and the time runs on. A form that
// may not allow adverts yet stores nothing, so the flow runs again next start.
TEST_P(AdsConsentServiceTest, ErrorsStartTheSdkAndTheTimeRunsOn) {
    const ServiceErrorCase& c = GetParam();
    if (c.updateFails) fakes.consent->infoUpdateError = sdk::ConsentError{7, "no network"};
    if (c.formFails) fakes.consent->formError = sdk::ConsentError{8, "form unavailable"};
    fakes.consent->canRequestAdsAfterForm = c.adsAllowedAfterForm;
    // A consenting string is present in every row, so a stored consent of 0 and an empty event
    // list show that these outcomes are not decided from the string.
    prefs.SetString(AdsManager::kAddtlConsentKey, kConsenting);
    LaunchAds();
    Frames(10);
    EXPECT_EQ(Consent(), c.consentAfter);
    EXPECT_EQ(ads->adServiceStarted(), c.sdkStarted);
    // A failed update ends the flow before the form is reached, so no form step is counted.
    EXPECT_EQ(fakes.consent->formSteps, c.updateFails ? 0 : 1);
    EXPECT_TRUE(ConsentEvents().empty());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(
    AdsConsent, AdsConsentServiceTest,
    ::testing::Values(ServiceErrorCase{"update_fails", true, false, true, 0, true},
                      ServiceErrorCase{"form_fails", false, true, true, 0, true},
                      ServiceErrorCase{"adverts_not_allowed_yet", false, false, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- re-consent ----------------------------------------------------------------------------

class AdsReconsentTest : public AdsConsentTest {
  protected:
    // Consent 2 is stored before the launch, so the start asks nothing and the SDK stays off. Any
    // reset or information update a test later counts therefore comes from the popup.
    void SetUp() override {
        AdsConsentTest::SetUp();
        store.SetInt(PlayerPrefManager::CMPConsent, 2);
        // How many offers a declining user gets comes from the remote configuration.
        fakes.remoteConfig->serverValues = {{"CMPConsentReward", "2"}, {"InternetOn", "1"}};
        LaunchAds();
        game::RegisterServicesPopupTemplates();
        popups = game::PopupManager::Create();
        Frames(10);
        // Confirms that the remote limit has reached the store before a test spends offers against
        // it.
        EXPECT_EQ(store.GetInt(PlayerPrefManager::CMPConsentReward), 2);
    }

    // Returns just the callbacks made before ShowRewardedAd returns. An empty list means that the
    // request neither showed nor failed, which is what happens when the popup takes over. The
    // callbacks refer to the local list, so they are meant for that call alone.
    Strings Request() {
        Strings calls;
        ads->ShowRewardedAd([&calls] { calls.push_back("done"); },
                            [&calls] { calls.push_back("fail"); },
                            [&calls] { calls.push_back("show"); });
        return calls;
    }
    engine::GameObject* PopupCMP() { return popups->FindPopup(game::PopupType::PopupCMP); }
    // Invokes the handler directly, without a pointer event. The popup must already have been
    // spawned, since the lookup is not checked for null.
    void Tap(const char* button) {
        PopupCMP()
            ->Find(std::string("Panel/") + button)
            ->GetComponent<engine::Button>()
            ->onClick.Invoke();
    }

    game::PopupManager* popups = nullptr;
};

// With a limit of 2 the stored count goes 0, 1, 2, and each of those requests ends in the popup.
// The third finds the limit reached: it fails inside the call, opens nothing and leaves the count
// at 2.
TEST_F(AdsReconsentTest, TwoRequestsOfferTheFormAgainAndTheThirdFails) {
    fakes.ads->ready = true;  // it would be shown, were the user not asked first
    EXPECT_EQ(Request(), Strings{});
    ASSERT_NE(PopupCMP(), nullptr);
    EXPECT_TRUE(PopupCMP()->activeSelf());
    EXPECT_EQ(store.GetInt(PlayerPrefManager::CMPPopupCount), 1);
    Tap("ButtonLater");
    Frames(30);
    EXPECT_FALSE(PopupCMP()->activeSelf());

    EXPECT_EQ(Request(), Strings{});
    EXPECT_TRUE(PopupCMP()->activeSelf());
    EXPECT_EQ(store.GetInt(PlayerPrefManager::CMPPopupCount), 2);
    Tap("ButtonLater");
    Frames(30);

    fakes.ads->ready = false;
    EXPECT_EQ(Request(), Strings{"fail"});
    EXPECT_FALSE(PopupCMP()->activeSelf());
    EXPECT_EQ(store.GetInt(PlayerPrefManager::CMPPopupCount), 2);
    EXPECT_EQ(fakes.ads->shows, 0);
    EXPECT_EQ(fakes.consent->infoUpdates.size(), 0u) << "Not now leaves consent alone";
}

TEST_F(AdsReconsentTest, ConsentingAgainMakesRewardedAdvertsAvailableInTheSameRun) {
    EXPECT_EQ(Request(), Strings{});
    // The new string has to be stored before the button is tapped, because the flow started by the
    // tap decides from it.
    prefs.SetString(AdsManager::kAddtlConsentKey, kConsenting);  // the user's new answer
    Tap("ButtonConsent");
    Frames(30);
    EXPECT_FALSE(PopupCMP()->activeSelf());
    EXPECT_EQ(fakes.consent->resets, 1);
    EXPECT_EQ(Consent(), 1);
    EXPECT_EQ(ConsentEvents(), Strings{"consent_click"});
    ASSERT_TRUE(ads->adServiceStarted());
    EXPECT_TRUE(fakes.ads->ready);

    EXPECT_EQ(Request(), Strings{"show"});
    // The count stays at 1: once the user has consented, a request goes straight to the advert and
    // spends no offer.
    EXPECT_EQ(store.GetInt(PlayerPrefManager::CMPPopupCount), 1);
}

// A second refusal through the form neither restores nor uses up offers. The first request took
// one, the request after the refusal takes the other, and the last one fails.
TEST_F(AdsReconsentTest, DecliningAgainKeepsTheUserDeclinedAndAdvertsOff) {
    EXPECT_EQ(Request(), Strings{});
    prefs.SetString(AdsManager::kAddtlConsentKey, kNoProviders);
    Tap("ButtonConsent");
    Frames(30);
    EXPECT_EQ(Consent(), 2);
    EXPECT_FALSE(ads->adServiceStarted());
    EXPECT_EQ(Request(), Strings{}) << "one more offer is left";
    Tap("ButtonLater");
    Frames(30);
    EXPECT_EQ(Request(), Strings{"fail"});
}

}  // namespace
