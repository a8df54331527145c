/*
 * Checks the names, parameter order and values of the events the logger sends, using a fake
 * analytics service that records them. The fixture starts a launch, makes the data manager with
 * its level and then the logger, and installs two static hooks for the played level and the play
 * time. A test then calls the logger and reads the recorded events back. The two level sources
 * hold different numbers, so an event that takes its level from the wrong one fails.
 */
#include "game/services/log_event_firebase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/core/data_manager.h"
#include "tests/game/services/services_fixture.h"

namespace {

using game::LogEventFirebase;
using IntParams = std::vector<std::pair<std::string, std::int64_t>>;

class LogEventFirebaseTest : public servicestest::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Launch();
        data = Create<game::DataManager>("DataManager");
        data->playerData.level = kLevelReached;
        log = Create<LogEventFirebase>("LogEventFirebase");
        LogEventFirebase::playedLevel = [this] { return playedLevel; };
        LogEventFirebase::playTime = [this] { return playTime; };
    }
    void TearDown() override {
        // The hooks are static and hold `this`, so they must go before the fixture object does; a
        // later call through them would read a destroyed object.
        LogEventFirebase::playedLevel = nullptr;
        LogEventFirebase::playTime = nullptr;
        ServicesTest::TearDown();
    }

    // The only event sent, with every parameter an integer, as (name, value) in order.
    IntParams OnlyEvent(const std::string& name) {
        EXPECT_EQ(fakes.analytics->EventNames(), std::vector<std::string>{name});
        IntParams out;
        // A failed EXPECT does not end the function, so this return keeps events[0] from being
        // read when nothing was sent. The caller then compares an empty list with its expected
        // one, which fails as well.
        if (fakes.analytics->events.size() != 1) return out;
        for (const sdk::Param& param : fakes.analytics->events[0].params) {
            const auto* value = std::get_if<std::int64_t>(&param.value);
            EXPECT_NE(value, nullptr) << name << "." << param.name << " is not an integer";
            out.emplace_back(param.name, value ? *value : -999);
        }
        return out;
    }

    static constexpr int kLevelReached = 7;
    int playedLevel = 12;
    double playTime = 33.4;
    game::DataManager* data = nullptr;
    LogEventFirebase* log = nullptr;
};

TEST_F(LogEventFirebaseTest, InstanceIsTheObjectMadeLast) {
    EXPECT_EQ(LogEventFirebase::Instance, log);
    engine::Destroy(log->gameObject());
    Frames(1);
    EXPECT_EQ(LogEventFirebase::Instance, nullptr);
}

TEST_F(LogEventFirebaseTest, EveryOperationSendsItsEventWithLevelFirstAndIntegerParameters) {
    struct Case {
        std::function<void(LogEventFirebase&)> call;
        std::string event;
        IntParams params;
    };
    // The level result events carry the played level (12); all others the level reached (7).
    const std::vector<Case> cases = {
        {[](auto& l) { l.LogWin(); }, "draw_win", {{"level", 12}, {"in_win", 100}, {"time", 33}}},
        {[](auto& l) { l.LogLose(3); },
         "draw_lose",
         {{"level", 12}, {"type_die", 3}, {"time", 33}}},
        {[](auto& l) { l.LogBuilding(2, 4, -1, 0, 0); },
         "building",
         {{"level", 7},
          {"chapter", 2},
          {"slot", 4},
          {"slot_level", -1},
          {"out_building", 0},
          {"action", 0}}},
        {[](auto& l) { l.LogPieces(1, 500); },
         "play_piece",
         {{"level", 7}, {"piece_id", 1}, {"in_piece", 500}}},
        {[](auto& l) { l.LogShop(100, 2); },
         "open_shop",
         {{"level", 7}, {"in_claim", 100}, {"action", 2}}},
        {[](auto& l) { l.LogClaimDaily(50); },
         "claim_daily",
         {{"level", 7}, {"in_claim_daily", 50}}},
        {[](auto& l) { l.LogRewardStreal(2, 150, 4); },
         "reward_streal",
         {{"level", 7}, {"in_video_streal_2", 150}, {"action", 4}}},
        {[](auto& l) { l.LogClaimSkin(3, 2); },
         "claim_skin",
         {{"level", 7}, {"skin_id", 3}, {"action", 2}}},
        {[](auto& l) { l.LogRewardBuilding(3); }, "reward_building", {{"level", 7}, {"action", 3}}},
        {[](auto& l) { l.LogRewardBuildingGold(4); },
         "reward_building_gold",
         {{"level", 7}, {"action", 4}}},
        {[](auto& l) { l.LogLoseSkip(1); }, "lose_click_skip", {{"level", 7}, {"action", 1}}},
        {[](auto& l) { l.LogIngameSkip(2); }, "ingame_click_skip", {{"level", 7}, {"action", 2}}},
        {[](auto& l) { l.LogRewardDaily(4, 80); },
         "reward_daily",
         {{"level", 7}, {"in_x2gold", 80}, {"action", 4}}},
        {[](auto& l) { l.LogRewarWinX2Gold(4, 100); },
         "reward_x2gold",
         {{"level", 12}, {"in_x2gold", 100}, {"action", 4}}},
        {[](auto& l) { l.LogShopSkin(-1, 1); },
         "claim_skin_collection",
         {{"level", 7}, {"skin_id", -1}, {"action", 1}}},
        {[](auto& l) { l.LogShopSticker(-1, 3); },
         "claim_sticker_collection",
         {{"level", 7}, {"skin_id", -1}, {"action", 3}}},
        {[](auto& l) { l.LogBuySticker(5, 100); },
         "buy_sticker",
         {{"level", 7}, {"sticker_id", 5}, {"out_sticker", 100}}},
        {[](auto& l) { l.LogBuySkinShop(2, 300); },
         "buy_skin_shop",
         {{"level", 7}, {"skin_id", 2}, {"out_skin", 300}}},
        {[](auto& l) { l.LogInter("event_inter_win", 6); },
         "event_inter_win",
         {{"level", 7}, {"action", 6}}},
        {[](auto& l) { l.LogInter("event_inter_lose", 4); },
         "event_inter_lose",
         {{"level", 7}, {"action", 4}}},
    };
    for (const Case& c : cases) {
        // OnlyEvent expects exactly one recorded event, so those of the previous case have to go
        // first.
        fakes.analytics->Clear();
        c.call(*LogEventFirebase::Instance);
        EXPECT_EQ(OnlyEvent(c.event), c.params) << c.event;
    }
}

TEST_F(LogEventFirebaseTest, LevelIsReadAtTheMomentOfTheCall) {
    log->LogShop(0, 1);
    data->playerData.level = 8;
    playedLevel = 3;
    log->LogShop(0, 1);
    // The first LogShop sends 7; after the changes the second sends 8 from the data manager, while
    // LogWin sends 3 from the hook, so neither level may be cached when the logger is made.
    log->LogWin();
    ASSERT_EQ(fakes.analytics->events.size(), 3u);
    EXPECT_EQ(fakes.analytics->events[0].Int("level"), 7);
    EXPECT_EQ(fakes.analytics->events[1].Int("level"), 8);
    EXPECT_EQ(fakes.analytics->events[2].Int("level"), 3);
}

TEST_F(LogEventFirebaseTest, InterstitialPointsOtherThanWinAndLoseSendNothing) {
    // The match is exact: a different case, a trailing space or an extra underscore is enough for
    // nothing to be sent, as is the empty name.
    for (const char* name :
         {"event_inter_replay", "event_inter_home", "event_inter_daily", "event_inter_shop", "",
          "Event_Inter_Win", "event_inter_win ", "event_inter_lose_"}) {
        log->LogInter(name, 6);
        EXPECT_TRUE(fakes.analytics->events.empty()) << "'" << name << "'";
    }
}

TEST_F(LogEventFirebaseTest, PlayTimeIsRoundedHalvesToEven) {
    // Ties go to the even neighbour, so 12.5 gives 12 but 13.5 gives 14, and -2.5 gives -2. A
    // value past the 64-bit range, such as 1e30, is held at INT64_MAX, since converting it
    // directly would be undefined in C++.
    const std::vector<std::pair<double, std::int64_t>> cases = {
        {12.5, 12}, {13.5, 14}, {0.5, 0},  {1.5, 2},   {12.4999, 12}, {12.5001, 13},
        {0.0, 0},   {7.0, 7},   {-0.5, 0}, {-1.5, -2}, {-2.5, -2},    {1e30, INT64_MAX},
    };
    for (auto [seconds, expected] : cases)
        EXPECT_EQ(game::RoundHalfToEven(seconds), expected) << seconds;
    // Not-a-number and infinity give 0; infinity is not held at the maximum as 1e30 is.
    EXPECT_EQ(game::RoundHalfToEven(std::nan("")), 0);
    EXPECT_EQ(game::RoundHalfToEven(std::numeric_limits<double>::infinity()), 0);

    // A float play time of 12.5 s, as the level controller keeps it.
    playTime = double(12.5f);
    log->LogWin();
    playTime = 13.5;
    log->LogLose(1);
    EXPECT_EQ(fakes.analytics->events.at(0).Int("time"), 12);
    EXPECT_EQ(fakes.analytics->events.at(1).Int("time"), 14);
}

TEST_F(LogEventFirebaseTest, WithoutALevelControllerTheResultEventsUseTheLevelReached) {
    // With no hooks the level falls back to the 7 in the data manager and the time to 0; the event
    // is still sent.
    LogEventFirebase::playedLevel = nullptr;
    LogEventFirebase::playTime = nullptr;
    log->LogWin();
    EXPECT_EQ(OnlyEvent("draw_win"), (IntParams{{"level", 7}, {"in_win", 100}, {"time", 0}}));
}

TEST_F(LogEventFirebaseTest, WithoutAnAnalyticsServiceNothingFails) {
    fakes.services.analytics.reset();
    fakes.analytics = nullptr;
    log->LogWin();
    log->LogInter("event_inter_win", 6);
    // There is no recorder left to inspect; getting here without a crash is the whole test.
    SUCCEED();
}

}  // namespace
