// The menu's automatic reward popups take turns: which opens by itself at which level, held back
// by a win's celebration, one at a time, and what follows when one closes.
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "app/headless_loop.h"
#include "game/economy/popup_daily_reward.h"
#include "game/economy/reward_content.h"
#include "tests/game/economy/rewards_fixture.h"

namespace {

using economytest::RewardsTest;
using game::PopupType;

struct TurnCase {
    const char* name;
    int level;
    bool isWin;
    int chapter;      // the current chapter, as the level reached makes it
    PopupType opens;  // None: nothing opens by itself
};

class RewardTurnsTest : public RewardsTest, public ::testing::WithParamInterface<TurnCase> {
  protected:
    std::vector<PopupType> OpenPopups() {
        std::vector<PopupType> open;
        for (PopupType t : {PopupType::PopupDailyReward, PopupType::PopupRewardStreal,
                            PopupType::PopupShop, PopupType::PopupClaimSkin})
            if (PopupOpen(t)) open.push_back(t);
        return open;
    }
};

TEST_P(RewardTurnsTest, TheFirstDueOpensAloneOnceTheWinIsCelebrated) {
    const TurnCase& c = GetParam();
    OpenMenu({.level = c.level,
              .chapterUnlock = c.chapter,
              .chapterBuilding = c.chapter,
              .isWin = c.isWin,
              .rewardsWaiting = true});
    if (c.isWin) {
        h.RunFor(2.5);
        EXPECT_TRUE(game::DataManager::isWin);
        EXPECT_TRUE(OpenPopups().empty());  // the win's gold is still being counted
        ASSERT_TRUE(h.RunUntil([] { return !game::DataManager::isWin; }, 5));
    }
    h.RunFor(0.4);
    EXPECT_TRUE(OpenPopups().empty());
    h.RunFor(3);
    const std::vector<PopupType> expected =
        c.opens == PopupType::None ? std::vector<PopupType>{} : std::vector<PopupType>{c.opens};
    EXPECT_EQ(OpenPopups(), expected);
    EXPECT_EQ(game::PopupManager::Instance->statePP, int(expected.size()));
    EXPECT_EQ(Menu().isEffectDone, !expected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RewardTurnsTest,
    ::testing::Values(TurnCase{"below_six_none", 4, false, 0, PopupType::None},
                      TurnCase{"six_daily", 6, false, 0, PopupType::PopupDailyReward},
                      TurnCase{"seven_daily_before_the_shop", 7, false, 1,
                               PopupType::PopupDailyReward},
                      TurnCase{"eight_the_streak_first", 8, false, 1, PopupType::PopupRewardStreal},
                      TurnCase{"after_a_win", 9, true, 1, PopupType::PopupDailyReward},
                      TurnCase{"nine_daily_no_streak", 9, false, 1, PopupType::PopupDailyReward}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardsTest, ClosingTheDailyRewardLeadsOnToWaitingFreeGold) {
    OpenMenu({.level = 7, .rewardsWaiting = true});
    h.RunFor(2.5);
    ASSERT_TRUE(PopupOpen(PopupType::PopupDailyReward));
    Tap(std::string(kDaily) + "/Panel/ButtonClaimNormal");
    h.RunFor(1);
    EXPECT_FALSE(PopupOpen(PopupType::PopupShop));  // not over the claim's animation
    h.RunFor(4);
    EXPECT_FALSE(PopupOpen(PopupType::PopupDailyReward));
    EXPECT_TRUE(PopupOpen(PopupType::PopupShop));
    Tap(std::string(kShop) + "/Panel/FreeGold/ButtonClaim");
    Tap(std::string(kShop) + "/Panel/ButtonClose");
    h.RunFor(0.5);
    EXPECT_EQ(game::PopupManager::Instance->statePP, 0);
    EXPECT_FALSE(Menu().isEffectDone);
    EXPECT_EQ(Gold(), game::Rewards().daily[0].gold + game::Rewards().shopFreeGold);
}

TEST_F(RewardsTest, ClosingTheShopWhileTheDayIsClaimableKeepsTheMenuTurn) {
    OpenMenu({.level = 4, .rewardsWaiting = true});
    Menu().isEffectDone = true;
    Tap(std::string(kSide) + "/ButtonShop");
    h.RunFor(0.5);
    Tap(std::string(kShop) + "/Panel/ButtonClose");
    EXPECT_TRUE(Menu().isEffectDone);
}

// Autoplay takes the day's reward and the free gold through the pointer and goes on playing
// (with every building chapter done, so it builds nothing with them).
TEST_F(RewardsTest, AutoplayClaimsTheRewardsThatOpenOnTheMenu) {
    OpenMenu({.level = 7, .chapterBuilding = 3, .rewardsWaiting = true});
    app::Autoplay autoplay;
    const int loads = h.runtime().sceneLoadCount();
    // Level 7 opens on its 3 s camera introduction.
    app::RunHeadless(h.runtime(), h.fakes.services, 17, nullptr, &h.clock, &autoplay);
    EXPECT_EQ(Saved().dailyRwdsCur, 1);
    // Then, in the level, the first brush is bought with them.
    EXPECT_EQ(Saved().brushUsed, 1);
    EXPECT_EQ(Saved().gold, float(game::Rewards().daily[0].gold + game::Rewards().shopFreeGold -
                                  game::Rewards().brushes[1].cost));
    EXPECT_GT(h.runtime().sceneLoadCount(), loads);  // and Play was pressed after them
}

}  // namespace
