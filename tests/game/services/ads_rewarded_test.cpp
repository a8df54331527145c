/*
 * Drives rewarded requests through AdsManager against fake services and checks which callback
 * runs, how often and in which frame. A request either shows an advert or fails inside the call,
 * while its completion waits for a close or reward report and runs after that frame's updates.
 * Further tests start the SDK with stored consent to follow loading, retries and revenue events,
 * and the last covers interstitial breaks. The fakes deliver reports only as frames are run, so a
 * test queues a report first and then advances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "game/boot.h"
#include "game/core/player_pref_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/log_event_firebase.h"
#include "tests/game/services/services_fixture.h"

namespace {

using game::AdsManager;
using Strings = std::vector<std::string>;

// The log sinks below capture nothing and reach their lines through this function. The list
// outlives a single test, so each test that uses it clears it first.
std::vector<std::string>& LogLines() {
    static std::vector<std::string> lines;
    return lines;
}

// Notes how many completions had run when the frame's updates ran.
class UpdateProbe : public engine::Behaviour {
  public:
    // Has to be set before the first frame, as Update reads through it unchecked; SetUp does so
    // right after creating the probe.
    const int* completions = nullptr;
    // -1 means no update has run yet, which keeps that state apart from an update that saw 0
    // completions.
    int seenInUpdate = -1;
    void Update() override { seenInUpdate = *completions; }
};

class AdsRewardedTest : public servicestest::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Launch();
        ads = Create<AdsManager>("AdsManager");
        probe = Create<UpdateProbe>("Probe");
        probe->completions = &completions;
        // Readiness is set by hand, so the tests on this fixture do not depend on a load having
        // filled.
        fakes.ads->ready = true;
    }

    // A request whose three callbacks count themselves.
    void Request() {
        // The counters belong to the fixture, so a completion that arrives frames later still has
        // somewhere valid to count.
        ads->ShowRewardedAd([this] { ++completions; }, [this] { ++fails; },
                            [this] { ++showsCalled; });
    }

    AdsManager* ads = nullptr;
    UpdateProbe* probe = nullptr;
    int completions = 0;
    int fails = 0;
    int showsCalled = 0;
};

TEST_F(AdsRewardedTest, AReadyAdvertIsShownAndReportedInsideTheCall) {
    // Starts above zero so that the reset made by a show can be seen.
    ads->countReward = 3;
    int showsAtCallback = -1;
    bool showingAtCallback = false;
    ads->ShowRewardedAd([this] { ++completions; }, [this] { ++fails; },
                        [&] {
                            ++showsCalled;
                            // Both values are copied inside the callback, since checks made after
                            // the call could not tell whether the show came before or after it.
                            showsAtCallback = fakes.ads->shows;
                            showingAtCallback = ads->isAdShowing;
                        });
    EXPECT_EQ(showsCalled, 1);
    EXPECT_EQ(showsAtCallback, 1) << "shown before the caller hears of it";
    EXPECT_TRUE(showingAtCallback);
    EXPECT_EQ(fakes.ads->shows, 1);
    EXPECT_TRUE(ads->isAdShowing);
    EXPECT_EQ(ads->countReward, 0);
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(completions, 0);
}

struct UnavailableCase {
    const char* name;
    // Runs in the test body, after SetUp has built the manager, so each case takes something away
    // from a manager that already exists.
    std::function<void(testsupport::FakeServices&)> setUp;
};
void PrintTo(const UnavailableCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsRewardedUnavailableTest : public AdsRewardedTest,
                                   public ::testing::WithParamInterface<UnavailableCase> {};

TEST_P(AdsRewardedUnavailableTest, FailsInsideTheCallAndShowsNothing) {
    GetParam().setUp(fakes);
    ads->countReward = 2;
    Request();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(showsCalled, 0);
    EXPECT_FALSE(ads->isAdShowing);
    // The no_ads_sdk case has cleared this pointer, so there is no show count to read.
    if (fakes.ads) {
        EXPECT_EQ(fakes.ads->shows, 0);
    }
    EXPECT_EQ(ads->countReward, 2) << "only a show resets the failed loads";
    // A second's worth of frames or so shows that the failure is not repeated and that no
    // completion follows it.
    Frames(60);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(completions, 0);
}

INSTANTIATE_TEST_SUITE_P(AdsRewarded, AdsRewardedUnavailableTest,
                         ::testing::Values(UnavailableCase{"nothing_loaded",
                                                           [](testsupport::FakeServices& f) {
                                                               f.ads->ready = false;
                                                           }},
                                           UnavailableCase{"no_ads_sdk",
                                                           [](testsupport::FakeServices& f) {
                                                               // The fixture's pointer is cleared together with the
                                                               // service itself, which lets the test body see that
                                                               // the fake is gone.
                                                               f.ads = nullptr;
                                                               f.services.ads.reset();
                                                           }},
                                           UnavailableCase{"no_services",
                                                           [](testsupport::FakeServices&) {
                                                               game::SetGameServices(nullptr);
                                                           }}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- completion --------------------------------------------------------------------------

enum class Report { Reward, Close };

struct EndCase {
    const char* name;
    // Frames are counted from 1, starting after the request.
    std::vector<std::pair<Report, int>> reports;  // event and the frame it arrives in
    int completesInFrame;
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsRewardedEndTest : public AdsRewardedTest, public ::testing::WithParamInterface<EndCase> {};

// Whichever report comes first completes the request, and a later one adds nothing. For
// close_then_reward_same_frame one frame passes with no completion; then the pump delivers both
// reports of frame 2, which clears isAdShowing, and the step runs the completion once.
TEST_P(AdsRewardedEndTest, CompletesOnceAtTheEndOfTheFrameOfTheFirstReport) {
    const EndCase& c = GetParam();
    Request();
    for (auto [report, frame] : c.reports) {
        if (report == Report::Reward) fakes.ads->ReportRewardReceived(frame);
        if (report == Report::Close) fakes.ads->ReportClosed(frame);
    }
    // Stops one frame short, so a completion in frame 1 means that no frame runs here.
    Frames(c.completesInFrame - 1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(ads->isAdShowing);

    // The report arrives before the frame, the completion after the frame's updates.
    fakes.services.Pump();
    EXPECT_EQ(completions, 0) << "not inside the SDK's callback";
    EXPECT_FALSE(ads->isAdShowing);
    // The pump and the step are made separately so that the state between them can be checked: the
    // advert has ended but the caller has not been told.
    runtime->Step(kFrame);
    // 0 rather than 1 proves that the completion ran after this frame's updates, and 0 rather than
    // -1 proves that the updates ran.
    EXPECT_EQ(probe->seenInUpdate, 0);
    EXPECT_EQ(completions, 1);

    // Runs past the latest report in the table, the reward in frame 4 or the close in frame 5, to
    // catch a second completion.
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(fails, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AdsRewarded, AdsRewardedEndTest,
    ::testing::Values(
        EndCase{"reward_then_close_same_frame", {{Report::Reward, 1}, {Report::Close, 1}}, 1},
        EndCase{"close_then_reward_same_frame", {{Report::Close, 2}, {Report::Reward, 2}}, 2},
        EndCase{"close_alone", {{Report::Close, 3}}, 3},
        EndCase{"reward_alone", {{Report::Reward, 1}}, 1},
        EndCase{"reward_then_close_later", {{Report::Reward, 2}, {Report::Close, 5}}, 2},
        EndCase{"close_then_late_reward", {{Report::Close, 1}, {Report::Reward, 4}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// One pending completion is kept, and the newest request owns it even when that request fails. In
// second_failed the calls are show, fail, second: the reports of the first advert run the second
// request's completion, and the first one's is dropped.
TEST_F(AdsRewardedTest, ALaterRequestReplacesThePendingCompletion) {
    struct Case {
        const char* name;
        bool secondReady;
        Strings calls;
    };
    for (const Case& c : {Case{"second_shown", true, {"show", "show", "second"}},
                          Case{"second_failed", false, {"show", "fail", "second"}}}) {
        SCOPED_TRACE(c.name);
        Strings calls;
        // Set again on each pass, because the previous case may have left no advert ready.
        fakes.ads->ready = true;
        ads->ShowRewardedAd([&] { calls.push_back("first"); }, [&] { calls.push_back("fail"); },
                            [&] { calls.push_back("show"); });
        fakes.ads->ready = c.secondReady;
        ads->ShowRewardedAd([&] { calls.push_back("second"); }, [&] { calls.push_back("fail"); },
                            [&] { calls.push_back("show"); });
        fakes.ads->ReportRewardReceived();
        // Arrives after the reward has already completed the request, so a repeated completion
        // would show up as an extra entry.
        fakes.ads->ReportClosed(2);
        Frames(5);
        EXPECT_EQ(calls, c.calls);
    }
}

// Guards against a completion wiping out the request it makes itself. The callback and the showing
// flag of the second advert must survive the end of the first one's completion.
TEST_F(AdsRewardedTest, EachShownAdvertCompletesItsOwnRequest) {
    Strings calls;
    std::function<void()> second = [&] {
        ads->ShowRewardedAd([&] { calls.push_back("second done"); }, [] {}, [] {});
    };
    // The second request is made from the first one's completion, as a chained reward would.
    ads->ShowRewardedAd(
        [&] {
            calls.push_back("first done");
            fakes.ads->ready = true;
            second();
        },
        [] {}, [] {});
    fakes.ads->ReportClosed();
    Frames(1);
    EXPECT_EQ(calls, Strings{"first done"});
    EXPECT_EQ(fakes.ads->shows, 2);
    // Still true after the first advert has ended, because the chained request showed another one
    // within the same frame.
    EXPECT_TRUE(ads->isAdShowing);

    fakes.ads->ReportRewardReceived(3);
    Frames(3);
    EXPECT_EQ(calls, (Strings{"first done", "second done"}));
    Frames(10);
    EXPECT_EQ(calls.size(), 2u);
}

// Only a close or a reward ends a request. Silence, a display, a click or a failed display leaves
// the completion waiting, here for 300 frames.
TEST_F(AdsRewardedTest, AnAdvertThatNeverEndsNeverCompletes) {
    struct Case {
        const char* name;
        std::function<void()> report;
    };
    for (const Case& c : {Case{"silent", [] {}},
                          Case{"displayed_and_clicked",
                               [this] {
                                   fakes.ads->ReportDisplayed();
                                   fakes.ads->ReportClicked(2);
                               }},
                          Case{"display_failed", [this] { fakes.ads->ReportDisplayFailed(); }}}) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the count starts afresh for each.
        completions = 0;
        fakes.ads->ready = true;
        Request();
        c.report();
        Frames(300);
        EXPECT_EQ(completions, 0);
    }
}

// --- the SDK started: loading, events, revenue ----------------------------------------------

// A consenting user's run: the SDK starts in the first frames and loads the rewarded advert.
class AdsLoadingTest : public servicestest::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // A stored consent of 1 starts the SDK without the consent form.
        store.SetInt(game::PlayerPrefManager::CMPConsent, 1);
        fakes.services.adsDeployment.rewardedUnitId = "0123456789abcdef";
    }
    // Kept out of SetUp so that a test can change the device or the deployment settings before the
    // manager reads them.
    void LaunchAds() {
        Launch();
        ads = Create<AdsManager>("AdsManager");
    }
    std::size_t Loads() const { return fakes.ads->loads.size(); }

    AdsManager* ads = nullptr;
};

struct LoadCase {
    const char* name;
    int failuresBeforeFill;  // loads that fail before one fills; 4 or more: none fills
    std::size_t loads;
    bool ready;
};
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsLoadRetryTest : public AdsLoadingTest, public ::testing::WithParamInterface<LoadCase> {};

// Loads are refused until the given number has been made. With 3 failures the fourth load fills
// and countReward is left at 3. With 4 the manager gives up after the fourth load: the count
// returns to 0 and the rest of the 120 frames bring no fifth.
TEST_P(AdsLoadRetryTest, FailedLoadsAreRetriedAtOnceThreeTimes) {
    const LoadCase& c = GetParam();
    LaunchAds();
    // One load answers a frame: the load a frame makes fills once enough have failed.
    for (int frame = 0; frame < 120; ++frame) {
        fakes.ads->loadSucceeds = int(Loads()) >= c.failuresBeforeFill;
        Frames(1);
    }
    EXPECT_EQ(Loads(), c.loads);
    EXPECT_EQ(fakes.ads->loads.front(), "0123456789abcdef");
    EXPECT_EQ(fakes.ads->ready, c.ready);
    // A fill does not clear the count, which is why it still equals the number of failures when an
    // advert is ready.
    EXPECT_EQ(ads->countReward, c.failuresBeforeFill >= 4 ? 0 : c.failuresBeforeFill);

    int fails = 0, shows = 0;
    ads->ShowRewardedAd([] {}, [&] { ++fails; }, [&] { ++shows; });
    // Exactly one of the two callbacks answers a request, whatever the loads came to.
    EXPECT_EQ(fails + shows, 1);
    EXPECT_EQ(shows, c.ready ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(AdsRewarded, AdsLoadRetryTest,
                         ::testing::Values(LoadCase{"first_load_fills", 0, 1, true},
                                           LoadCase{"third_retry_fills", 3, 4, true},
                                           LoadCase{"four_failures_in_a_row_stop", 4, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each shown advert uses up the loaded one, and both ways of ending ask for the next. The loads go
// from 1 to 2 after the close and to 3 after the failed display.
TEST_F(AdsLoadingTest, AShownAdvertThatClosesOrFailsToDisplayIsReplaced) {
    LaunchAds();
    Frames(5);
    ASSERT_EQ(Loads(), 1u);
    ASSERT_TRUE(fakes.ads->ready);

    engine::SetLogSink([](const std::string& line) { LogLines().push_back(line); });
    LogLines().clear();
    ads->ShowRewardedAd([] {}, [] {}, [] {});
    fakes.ads->ReportClosed();
    Frames(3);
    // The sink is shared by the whole process, so it is removed before the checks and does not
    // carry over into other tests.
    engine::SetLogSink(nullptr);
    EXPECT_EQ(Loads(), 2u);
    EXPECT_TRUE(fakes.ads->ready);
    EXPECT_NE(std::find(LogLines().begin(), LogLines().end(), "ADS: Reward Done"),
              LogLines().end());

    ads->ShowRewardedAd([] {}, [] {}, [] {});
    fakes.ads->ReportDisplayFailed();
    Frames(3);
    EXPECT_EQ(Loads(), 3u);
    EXPECT_TRUE(fakes.ads->ready);
}

// One paid impression goes out twice in different shapes. Attribution gets revenue and currency as
// fields with three extra parameters, while analytics gets everything as parameters in a fixed
// order. The two also spell the network differently, ironsource and IronSource.
TEST_F(AdsLoadingTest, EveryPaidImpressionIsReportedToAttributionAndAnalytics) {
    LaunchAds();
    Frames(5);
    fakes.ads->ReportRevenuePaid({"SomeNetwork", "0123456789abcdef", "REWARDED", 0.0125});
    Frames(1);
    ASSERT_EQ(fakes.attribution->reports.size(), 1u);
    const sdk::AdRevenueReport& report = fakes.attribution->reports[0];
    EXPECT_EQ(report.mediationNetwork, "ironsource");
    EXPECT_DOUBLE_EQ(report.revenue, 0.0125);
    EXPECT_EQ(report.currency, "USD");
    EXPECT_EQ(report.parameters,
              (std::map<std::string, std::string>{{"ad_source", "SomeNetwork"},
                                                  {"ad_format", "REWARDED"},
                                                  {"ad_unit_name", "0123456789abcdef"}}));

    const testsupport::LoggedEvent* impression = fakes.analytics->Last("ad_impression");
    ASSERT_NE(impression, nullptr);
    EXPECT_EQ(impression->ParamNames(), (Strings{"ad_platform", "ad_source", "ad_unit_name",
                                                 "ad_format", "value", "currency"}));
    EXPECT_EQ(impression->Text("ad_platform"), "IronSource");
    EXPECT_EQ(impression->Text("ad_source"), "SomeNetwork");
    EXPECT_EQ(impression->Text("ad_unit_name"), "0123456789abcdef");
    EXPECT_EQ(impression->Text("ad_format"), "REWARDED");
    EXPECT_EQ(impression->Double("value"), 0.0125);
    EXPECT_EQ(impression->Text("currency"), "USD");
}

// Log lines are searched for the identifier and the key as substrings, while text parameters of
// events are compared with the identifier as a whole.
TEST_F(AdsLoadingTest, TheAdvertisingIdentifierNeverReachesTheLogOrTheAnalytics) {
    const std::string id = "3f1c9a52-7d4e-4b8a-9c21-5e6f7a8b9c0d";
    device.SetAdvertisingId(id);
    // A long run of one letter is easy to search for and will hardly occur in a log line by
    // chance.
    fakes.services.adsDeployment.sdkKey = std::string(86, 'k');
    LogLines().clear();
    // Installed before the launch so that the lines written while the SDK starts are caught as
    // well.
    engine::SetLogSink([](const std::string& line) { LogLines().push_back(line); });
    LaunchAds();
    Frames(10);
    fakes.ads->ReportRevenuePaid({"SomeNetwork", "0123456789abcdef", "REWARDED", 0.01});
    Frames(2);
    engine::SetLogSink(nullptr);
    ASSERT_TRUE(ads->adServiceStarted());
    // Without any captured line the loop below would pass without checking anything.
    ASSERT_FALSE(LogLines().empty());
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find(id), std::string::npos) << line;
        EXPECT_EQ(line.find(std::string(86, 'k')), std::string::npos) << line;
    }
    for (const testsupport::LoggedEvent& e : fakes.analytics->events)
        for (const sdk::Param& p : e.params)
            if (auto* text = std::get_if<std::string>(&p.value)) {
                EXPECT_NE(*text, id) << e.name;
            }
    // The deployment's settings reach the SDK, and only the SDK.
    ASSERT_EQ(fakes.ads->inits.size(), 1u);
    EXPECT_EQ(fakes.ads->inits[0].sdkKey, std::string(86, 'k'));
}

// --- interstitial breaks --------------------------------------------------------------------

TEST_F(AdsRewardedTest, InterstitialBreaksGoOnAtOnceAndOfflineLogTheMissedBreak) {
    // The missed break is looked for in analytics, so the event logger has to exist and have had a
    // frame to start.
    Create<game::LogEventFirebase>("LogEventFirebase");
    Frames(1);
    EXPECT_FALSE(ads->IsLoaded());
    EXPECT_FALSE(ads->IsLoadedMenu());
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        device.SetNetworkReachable(online);
        // Cleared on each pass so that the counts belong to one network state.
        fakes.analytics->Clear();
        Strings calls;
        ads->ShowInterstitialAd([&] { calls.push_back("done"); }, [&] { calls.push_back("ad"); },
                                "event_inter_win");
        ads->ShowInterstitialAdMenu([&] { calls.push_back("done"); },
                                    [&] { calls.push_back("menu"); }, "event_inter_lose");
        ads->ShowInterstitialAuto([&] { calls.push_back("done"); },
                                  [&] { calls.push_back("auto"); });
        // Checked before any frame runs: the second callback of each break is made inside the
        // call, and the first is not made at all, even 60 frames later.
        EXPECT_EQ(calls, (Strings{"ad", "menu", "auto"}));
        Frames(60);
        EXPECT_EQ(calls.size(), 3u);
        EXPECT_EQ(fakes.analytics->Count("event_inter_win"), online ? 0u : 1u);
        EXPECT_EQ(fakes.analytics->Count("event_inter_lose"), online ? 0u : 1u);
        // The event exists only in the offline pass, so its parameter can be read only there.
        if (!online) {
            EXPECT_EQ(fakes.analytics->Last("event_inter_lose")->Int("action"), 4);
        }
    }
}

}  // namespace
