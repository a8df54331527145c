/*
 * Checks the desktop service bundle built by MakeServices: where its files land, the life of a
 * demo advert, the offline failures and the consent steps. A test makes a call and then drives
 * Pump, because answers come back as callbacks run by Pump and not inside the call. The fixture
 * supplies the options and counts the pumps, so a test can pin the frame in which a callback ran.
 */
#include "sdk/desktop/desktop_services.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sdk/desktop/desktop_analytics.h"
#include "tests/sdk/temp_dir.h"

namespace {

using sdk::desktop::DesktopOptions;
using sdk::desktop::MakeServices;

class DesktopServicesTest : public testing::Test {
  protected:
    // The data folder lies two levels below the temp folder and the fixture creates neither level,
    // so the services must. networkReachable reads the online flag each time it is asked, so the
    // flag still matters after the bundle is built.
    DesktopOptions Options() {
        DesktopOptions options;
        options.dataDir = dir / "data" / "nested";
        options.networkReachable = [this] { return online; };
        // The load answer comes in the second Pump after LoadRewarded.
        options.ads.loadFrames = 2;
        options.ads.screen = sdk::desktop::AdvertScreen::Instant;
        return options;
    }

    // The count goes up after Pump returns, so a callback sees the number of pumps already
    // finished: 0 during the first one. Pumping directly would leave frame behind.
    void PumpFrames(sdk::Services& services, int frames) {
        for (int i = 0; i < frames; ++i) {
            services.Pump();
            ++frame;
        }
    }

    sdktest::TempDir dir;
    bool online = true;
    int frame = 0;
};

TEST_F(DesktopServicesTest, BundleKeepsItsFilesInTheDataFolder) {
    {
        auto services = MakeServices(Options());
        services.analytics->LogEvent("boot", {});
        services.notifications->RegisterChannel({"c", "c", sdk::Importance::High, "d"});
        services.Pump();
    }
    // The inner scope has destroyed the services by now, so the dump reads what reached the disk.
    std::ostringstream out;
    EXPECT_TRUE(sdk::desktop::DumpEvents(dir / "data/nested/analytics.db", out));
    EXPECT_EQ(out.str(), "{\"name\":\"boot\",\"params\":{}}\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "data/nested/notifications.db"));
}

TEST_F(DesktopServicesTest, DemoAdvertLoadsShowsPaysAndClosesThroughThePump) {
    auto services = MakeServices(Options());
    std::vector<std::string> seen;
    services.ads->SetRewardedEvents({
        .onLoaded = [&] { seen.push_back("loaded@" + std::to_string(frame)); },
        .onDisplayed = [&] { seen.push_back("displayed@" + std::to_string(frame)); },
        .onRewardReceived = [&] { seen.push_back("reward@" + std::to_string(frame)); },
        .onClosed = [&] { seen.push_back("closed@" + std::to_string(frame)); },
        .onRevenuePaid =
            [&](const sdk::AdImpression& i) {
                seen.push_back("revenue " + i.adUnitId + " " + i.adFormat);
            },
    });
    bool initialized = false;
    services.ads->Init({}, [&] { initialized = true; });
    EXPECT_FALSE(initialized);
    PumpFrames(services, 1);
    ASSERT_TRUE(initialized);
    services.ads->LoadRewarded("0123456789abcdef");
    EXPECT_FALSE(services.ads->IsRewardedReady());
    // One pump is done, so these two run with frame at 1 and 2, and the load is reported as
    // loaded@2.
    PumpFrames(services, 2);
    ASSERT_TRUE(services.ads->IsRewardedReady());

    services.ads->ShowRewarded();
    EXPECT_EQ(seen.size(), 1u) << "nothing reported inside ShowRewarded";
    EXPECT_FALSE(services.ads->IsRewardedReady());
    // These pumps run with frame at 3 to 8. The advert is displayed at 3, then rewarded and closed
    // at 5; the remaining three must add nothing, which comparing the whole list proves.
    PumpFrames(services, 6);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded@2", "displayed@3",
                                              "revenue 0123456789abcdef REWARDED", "reward@5",
                                              "closed@5"}));
}

TEST_F(DesktopServicesTest, OfflineAdvertLoadAndConsentUpdateFailCleanly) {
    online = false;
    auto services = MakeServices(Options());
    std::optional<sdk::AdError> loadError;
    std::optional<sdk::AdError> displayError;
    services.ads->SetRewardedEvents({
        .onLoadFailed = [&](const sdk::AdError& e) { loadError = e; },
        .onDisplayFailed = [&](const sdk::AdError& e) { displayError = e; },
    });
    services.ads->Init({}, [] {});
    PumpFrames(services, 1);
    services.ads->LoadRewarded("0123456789abcdef");
    PumpFrames(services, 2);
    ASSERT_TRUE(loadError);
    EXPECT_EQ(loadError->message, "no network");
    EXPECT_FALSE(services.ads->IsRewardedReady());
    // With no advert loaded, the refusal still arrives through onDisplayFailed at a Pump.
    services.ads->ShowRewarded();
    PumpFrames(services, 1);
    EXPECT_TRUE(displayError);

    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // error. A successful update would leave the outer set and the inner empty.
    std::optional<std::optional<sdk::ConsentError>> update;
    services.consent->RequestInfoUpdate({}, [&](const auto& e) { update = e; });
    PumpFrames(services, 1);
    ASSERT_TRUE(update);
    EXPECT_TRUE(update->has_value());
    EXPECT_FALSE(services.consent->CanRequestAds());
}

TEST_F(DesktopServicesTest, ConsentIsNotRequiredOnlineAndNeedsNoForm) {
    auto services = MakeServices(Options());
    std::vector<std::string> steps;
    // Each step is asked for inside the callback of the one before, so the order in steps also
    // proves that services can be called again while Pump is running.
    services.consent->Initialize([&] {
        steps.push_back("initialized");
        services.consent->Reset();
        services.consent->RequestInfoUpdate({.underAgeOfConsent = false}, [&](const auto& e) {
            steps.push_back(e ? "update error" : "updated");
            services.consent->LoadAndShowFormIfRequired(
                [&](const auto& f) { steps.push_back(f ? "form error" : "form done"); });
        });
    });
    EXPECT_TRUE(steps.empty());
    PumpFrames(services, 3);
    EXPECT_EQ(steps, (std::vector<std::string>{"initialized", "updated", "form done"}));
    EXPECT_EQ(services.consent->Status(), sdk::ConsentStatus::NotRequired);
    EXPECT_TRUE(services.consent->CanRequestAds());
    EXPECT_FALSE(services.consent->IsFormAvailable());
}

}  // namespace
