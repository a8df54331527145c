// The daily reward on the real menu: its button's badge and countdown, the automatic opening,
// the week of claims, the doubled claim and the skin days.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/economy/popup_claim_skin.h"
#include "game/economy/popup_daily_reward.h"
#include "game/economy/reward_content.h"
#include "tests/game/economy/rewards_fixture.h"

namespace {

using economytest::RewardsTest;
using game::PopupType;

class DailyRewardTest : public RewardsTest {
  protected:
    // The menu at `level` with every reward just claimed, then the daily reward's claim made
    // `ago` seconds before (or never, with a negative `ago`).
    void Open(int level, std::int64_t ago, int day = 0, std::vector<int> skins = {}) {
        OpenMenu({.level = level});
        ClaimedAgo(game::PlayerPrefManager::TimeDailyReward, ago);
        if (ago < 0) h.settings.SetString(game::PlayerPrefManager::TimeDailyReward, "");
        Data().playerData.dailyRwdsCur = day;
        Data().playerData.girlId = std::move(skins);
        Reopen();
    }
    game::ButtonDailyReward& Button() { return *game::ButtonDailyReward::Instance; }
    game::PopupDailyReward& Popup() {
        return *Find(kDaily)->GetComponent<game::PopupDailyReward>();
    }
    // Opens the calendar from the menu button and takes the plain claim as soon as it shows.
    void ClaimThroughTheMenu() {
        Tap(std::string(kSide) + "/ButtonDailyReward");
        h.RunFor(game::PopupDailyReward::kNormalButtonDelay + 0.1);
        Tap(std::string(kDaily) + "/Panel/ButtonClaimNormal");
    }
    static int DayGold(int day) { return game::Rewards().daily.at(std::size_t(day)).gold; }
};

TEST_F(DailyRewardTest, BadgeAndCountdownFollowTheClockUntilADayHasPassed) {
    Open(4, 23 * kHour + 59 * 60);
    const std::string badge = std::string(kSide) + "/ButtonDailyReward/Notif";
    EXPECT_FALSE(Button().canClaimed);
    EXPECT_FALSE(Shown(badge));
    EXPECT_EQ(Button().strTime, "0:1:0");
    Tap(std::string(kSide) + "/ButtonDailyReward");
    h.RunFor(0.5);
    EXPECT_EQ(TextOf(std::string(kDaily) + "/Panel/TxtTime").rfind("Next Reward in\n0:0:", 0), 0u);
    EXPECT_FALSE(Shown(std::string(kDaily) + "/Panel/ButtonClaimVideo"));
    EXPECT_TRUE(Shown(std::string(kDaily) + "/Panel/ButtonClose"));
    h.RunFor(60);
    EXPECT_TRUE(Button().canClaimed);
    EXPECT_TRUE(Shown(badge));
    // The open calendar turns claimable by itself, and its close button goes once the plain
    // claim shows.
    EXPECT_TRUE(Shown(std::string(kDaily) + "/Panel/ButtonClaimVideo"));
    EXPECT_FALSE(Shown(std::string(kDaily) + "/Panel/TxtTime"));
}

TEST_F(DailyRewardTest, AWeekOfClaimsPaysEachDayInTurnThenStartsAgainAtDayOne) {
    Open(4, -1, 0, {1, 2, 3, 4, 5, 6});  // every skin owned: the skin days offer none
    float gold = 0;
    for (int claim = 0; claim < 9; ++claim) {
        SCOPED_TRACE(claim);
        const int day = claim % 7;
        ClaimThroughTheMenu();
        gold += float(DayGold(day));
        EXPECT_EQ(Gold(), gold);
        EXPECT_EQ(Saved().gold, gold);  // paid and saved in the tap's frame
        EXPECT_EQ(Saved().dailyRwdsCur, day + 1);
        EXPECT_FALSE(Button().canClaimed);
        h.RunFor(6);  // the claim's animation, then the calendar closes itself
        EXPECT_FALSE(PopupOpen(PopupType::PopupDailyReward));
        // No second claim the same day.
        Tap(std::string(kSide) + "/ButtonDailyReward");
        h.RunFor(2);
        EXPECT_FALSE(Shown(std::string(kDaily) + "/Panel/ButtonClaimNormal"));
        Tap(std::string(kDaily) + "/Panel/ButtonClose");
        h.RunFor(0.5);
        Later(kDay);
        ClaimedAgo(game::PlayerPrefManager::TimeGoldClaim, 0);  // no free gold in the way
    }
    EXPECT_EQ(Data().playerData.dailyRwdsCur, 2);
}

TEST_F(DailyRewardTest, TheAdvertDoublesTheDayAndTheWeekEndsOnDaySeven) {
    Open(4, kDay, 6, {1, 2, 3, 4, 5, 6});
    Tap(std::string(kSide) + "/ButtonDailyReward");
    h.RunFor(0.5);
    AdvertReady();
    Tap(std::string(kDaily) + "/Panel/ButtonClaimVideo");
    EXPECT_EQ(Gold(), 0);  // paid when the advert has been watched
    AdvertWatched();
    EXPECT_EQ(Gold(), 2 * DayGold(6));
    EXPECT_EQ(Saved().dailyRwdsCur, 7);
    // A late second completion of the same advert pays nothing more.
    Popup().ClaimRewardX2();
    AdvertWatched();
    EXPECT_EQ(Gold(), 2 * DayGold(6));
    h.RunFor(8);
    Later(kDay);
    Tap(std::string(kSide) + "/ButtonDailyReward");
    h.RunFrames(2);
    EXPECT_EQ(Data().playerData.dailyRwdsCur, 0);  // the week starts again at day 1
    EXPECT_TRUE(Shown(std::string(kDaily) + "/Panel/Days/Day1/Line"));
    EXPECT_FALSE(Shown(std::string(kDaily) + "/Panel/Days/Day7/Unlock"));
}

TEST_F(DailyRewardTest, WithNoAdvertReadyTheDayStaysToClaim) {
    Open(4, -1);
    Tap(std::string(kSide) + "/ButtonDailyReward");
    h.RunFor(0.5);
    Tap(std::string(kDaily) + "/Panel/ButtonClaimVideo");
    h.RunFrames(3);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(VideoEvents("daily_fail"), 1u);
    EXPECT_TRUE(Shown(std::string(kDaily) + "/Panel/ButtonClaimVideo"));
}

struct SkinDayCase {
    const char* name;
    int day;
    std::vector<int> owned;
    bool offered;
};

class SkinDayTest : public DailyRewardTest, public ::testing::WithParamInterface<SkinDayCase> {};

TEST_P(SkinDayTest, ASkinDayOffersTheNextSkinOnlyWhileOneIsLeft) {
    const SkinDayCase& c = GetParam();
    Open(4, kDay, c.day, c.owned);
    ClaimThroughTheMenu();
    h.RunFor(5.5);
    EXPECT_EQ(PopupOpen(PopupType::PopupClaimSkin), c.offered);
    if (c.offered) {
        auto* claim = Find("PopupManager/PopupClaimSkin")->GetComponent<game::PopupClaimSkin>();
        EXPECT_TRUE(claim->claimFree);
        EXPECT_EQ(claim->id, Data().GetIdPlayer());
        EXPECT_EQ(h.audio.Count(engine::HeadlessAudio::Kind::OneShot, "unlock_skin"), 1);
    }
    h.RunFor(2);
    EXPECT_FALSE(PopupOpen(PopupType::PopupDailyReward));
}

// Day 3 and day 7 give a skin in the authored table; day 2 does not.
INSTANTIATE_TEST_SUITE_P(Days, SkinDayTest,
                         ::testing::Values(SkinDayCase{"skin_day", 2, {1, 3}, true},
                                           SkinDayCase{"last_day", 6, {}, true},
                                           SkinDayCase{"all_owned", 2, {1, 2, 3, 4, 5, 6}, false},
                                           SkinDayCase{"plain_day", 1, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, AStoredTimeAheadOfTheClockWaitsOneDayFromNowAndNoLonger) {
    Open(4, -1);
    ClaimedAgo(game::PlayerPrefManager::TimeDailyReward, -5 * kHour);
    h.RunFrames(1);
    EXPECT_FALSE(Button().canClaimed);
    EXPECT_EQ(Button().strTime, "24:0:0");
    EXPECT_EQ(engine::ParseDateTime(h.settings.GetString(game::PlayerPrefManager::TimeDailyReward)),
              h.clock.Now());
    Later(kDay - 1);
    h.RunFrames(1);
    EXPECT_FALSE(Button().canClaimed);
    Later(1);
    h.RunFrames(1);
    EXPECT_TRUE(Button().canClaimed);
}

TEST_F(DailyRewardTest, AnUnreadableStoredTimeGivesOneClaimThenTheUsualWait) {
    Open(4, -1);
    h.settings.SetString(game::PlayerPrefManager::TimeDailyReward, "23.12.2026 09:00");
    h.RunFrames(1);
    EXPECT_TRUE(Button().canClaimed);
    ClaimThroughTheMenu();
    EXPECT_EQ(Gold(), DayGold(0));
    h.RunFor(6);
    EXPECT_FALSE(Button().canClaimed);
    EXPECT_TRUE(
        engine::ParseDateTime(h.settings.GetString(game::PlayerPrefManager::TimeDailyReward)));
}

}  // namespace
