#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/boot.h"
#include "game/services/ads_manager.h"
#include "tests/game/services/services_fixture.h"

namespace {

using game::AdsManager;
using Strings = std::vector<std::string>;

// Notes how many completions had run when the frame's updates ran.
class UpdateProbe : public engine::Behaviour {
  public:
    const int* completions = nullptr;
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
        fakes.ads->ready = true;
    }

    // A request whose three callbacks count themselves.
    void Request() {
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
    ads->countReward = 3;
    int showsAtCallback = -1;
    bool showingAtCallback = false;
    ads->ShowRewardedAd([this] { ++completions; }, [this] { ++fails; },
                        [&] {
                            ++showsCalled;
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
    if (fakes.ads) {
        EXPECT_EQ(fakes.ads->shows, 0);
    }
    EXPECT_EQ(ads->countReward, 2) << "only a show resets the failed loads";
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
    std::vector<std::pair<Report, int>> reports;  // event and the frame it arrives in
    int completesInFrame;
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsRewardedEndTest : public AdsRewardedTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AdsRewardedEndTest, CompletesOnceAtTheEndOfTheFrameOfTheFirstReport) {
    const EndCase& c = GetParam();
    Request();
    for (auto [report, frame] : c.reports) {
        if (report == Report::Reward) fakes.ads->ReportRewardReceived(frame);
        if (report == Report::Close) fakes.ads->ReportClosed(frame);
    }
    Frames(c.completesInFrame - 1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(ads->isAdShowing);

    // The report arrives before the frame, the completion after the frame's updates.
    fakes.services.Pump();
    EXPECT_EQ(completions, 0) << "not inside the SDK's callback";
    EXPECT_FALSE(ads->isAdShowing);
    runtime->Step(kFrame);
    EXPECT_EQ(probe->seenInUpdate, 0);
    EXPECT_EQ(completions, 1);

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
        fakes.ads->ready = true;
        ads->ShowRewardedAd([&] { calls.push_back("first"); }, [&] { calls.push_back("fail"); },
                            [&] { calls.push_back("show"); });
        fakes.ads->ready = c.secondReady;
        ads->ShowRewardedAd([&] { calls.push_back("second"); }, [&] { calls.push_back("fail"); },
                            [&] { calls.push_back("show"); });
        fakes.ads->ReportRewardReceived();
        fakes.ads->ReportClosed(2);
        Frames(5);
        EXPECT_EQ(calls, c.calls);
    }
}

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
    EXPECT_TRUE(ads->isAdShowing);

    fakes.ads->ReportRewardReceived(3);
    Frames(3);
    EXPECT_EQ(calls, (Strings{"first done", "second done"}));
    Frames(10);
    EXPECT_EQ(calls.size(), 2u);
}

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
        completions = 0;
        fakes.ads->ready = true;
        Request();
        c.report();
        Frames(300);
        EXPECT_EQ(completions, 0);
    }
}

}  // namespace
