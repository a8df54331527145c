/*
 * Pins the timing of the fakes that game tests rely on. The test scripts an answer, calls the
 * service through its interface, and pumps until the callback has run. The interface in
 * fakes.services and the typed fake beside it act on the same object, so one side makes the calls
 * and the other scripts and inspects them.
 */
#include "tests/support/fakes/fake_services.h"

#include <gtest/gtest.h>

namespace {

// The fakes stand in for the real services in every game test, so their timing has to be the
// real one: nothing answers inside the asking call.
TEST(FakeServices, RemoteConfigAnswersAsScriptedThroughThePump) {
    auto fakes = testsupport::MakeFakeServices();
    fakes.remoteConfig->serverValues = {{"InternetOn", "1"}, {"StarCollect", "5,6"}};
    fakes.remoteConfig->answerFrames = 2;
    std::vector<std::string> steps;
    auto& config = *fakes.services.remoteConfig;
    config.Fetch(0, [&](const sdk::FetchResult&) {
        steps.push_back("fetched");
        config.Activate([&](bool activated) { steps.push_back(activated ? "active" : "none"); });
    });
    fakes.services.Pump();
    EXPECT_TRUE(steps.empty());
    // Fetch was asked with two answer frames, so it answers in the second Pump overall. Activate
    // is asked inside that callback and takes two more, which makes four in total: one above and
    // three here.
    for (int i = 0; i < 3; ++i) fakes.services.Pump();
    EXPECT_EQ(steps, (std::vector<std::string>{"fetched", "active"}));
    EXPECT_EQ(config.GetLong("InternetOn"), 1);
    EXPECT_EQ(config.GetString("StarCollect"), "5,6");
    EXPECT_EQ(fakes.remoteConfig->fetchCacheLifetimes, std::vector<std::int64_t>{0});

    fakes.remoteConfig->fetchAnswer = {sdk::FetchStatus::Failure, "offline"};
    fakes.remoteConfig->serverValues.clear();
    config.Fetch(0, [&](const sdk::FetchResult& r) { steps.push_back(r.message); });
    for (int i = 0; i < 2; ++i) fakes.services.Pump();
    EXPECT_EQ(steps.back(), "offline");
    EXPECT_EQ(config.LastFetchStatus(), sdk::FetchStatus::Failure);
    // The value survives because readable values change on activation, and a failed fetch stores
    // nothing to activate.
    EXPECT_EQ(config.GetLong("InternetOn"), 1) << "a failed fetch changes nothing";
}

TEST(FakeServices, AdReportsOfOneFrameArriveInOnePump) {
    auto fakes = testsupport::MakeFakeServices();
    std::vector<std::string> seen;
    fakes.services.ads->SetRewardedEvents({
        .onLoaded = [&] { seen.push_back("loaded"); },
        .onDisplayed = [&] { seen.push_back("displayed"); },
        .onRewardReceived = [&] { seen.push_back("reward"); },
        .onClosed = [&] { seen.push_back("closed"); },
    });
    fakes.services.ads->LoadRewarded("unit");
    fakes.services.Pump();
    ASSERT_TRUE(fakes.services.ads->IsRewardedReady());
    fakes.services.ads->ShowRewarded();
    fakes.services.Pump();
    // Both reports are queued before the next Pump, so the list is still unchanged at the first
    // check below. One Pump then delivers both, in the order they were made.
    fakes.ads->ReportRewardReceived();
    fakes.ads->ReportClosed();
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "displayed"}));
    fakes.services.Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "displayed", "reward", "closed"}));
    EXPECT_EQ(fakes.ads->shows, 1);
    EXPECT_EQ(fakes.ads->loads, std::vector<std::string>{"unit"});
}

}  // namespace
