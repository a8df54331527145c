// The reward streak on the real menu: three advert steps, the 24-hour window each step restarts
// and its "Reset in " countdown.
#include <gtest/gtest.h>

#include "game/economy/popup_reward_streal.h"
#include "game/economy/reward_content.h"
#include "tests/game/economy/rewards_fixture.h"

namespace {

using economytest::RewardsTest;
using game::PopupType;

class RewardStreakTest : public RewardsTest {
  protected:
    void Open(int level = 9) {
        OpenMenu({.level = level});
        h.settings.SetString(game::PlayerPrefManager::TimeRewardStreal, "");
        Reopen();
        h.RunFor(1.2);  // the streak button shows from level 8
        Tap(std::string(kSide) + "/ButtonRewardStreal");
        h.RunFor(0.5);
    }
    // One step for a watched advert; true when it was paid.
    bool Step() {
        const float before = Gold();
        AdvertReady();
        Tap(std::string(kStreak) + "/Panel/ButtonClaimVideo");
        AdvertWatched();
        h.RunFor(game::PopupRewardStreal::kStepSeconds + 0.1);
        return Gold() > before;
    }
    static int StepGold(int i) { return game::Rewards().streak.at(std::size_t(i)); }
    std::string Countdown() { return TextOf(std::string(kStreak) + "/Panel/TxtTime"); }
    bool VideoUsable() { return Interactable(std::string(kStreak) + "/Panel/ButtonClaimVideo"); }
};

TEST_F(RewardStreakTest, ThreeAdvertsInARowPayTheThreeStepsThenTheRowWaitsADay) {
    Open();
    float gold = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(std::string(kStreak) + "/Panel/Step" + std::to_string(i + 1) + "/Line"));
        ASSERT_TRUE(Step());
        gold += float(StepGold(i));
        EXPECT_EQ(Gold(), gold);
        EXPECT_EQ(Saved().gold, gold);
        EXPECT_EQ(Saved().rewardStreal, i + 1);
    }
    EXPECT_FALSE(VideoUsable());
    EXPECT_EQ(Countdown(), "Reset in 23:59:58");
    EXPECT_FALSE(Step());  // a fourth advert is not offered
    // Closing and coming back later the same day changes nothing.
    Tap(std::string(kStreak) + "/Panel/ButtonClose");
    h.RunFor(0.5);
    Later(12 * kHour);
    Tap(std::string(kSide) + "/ButtonRewardStreal");
    h.RunFrames(2);
    EXPECT_FALSE(VideoUsable());
    // A day after the third step the reopened popup starts a new row at step 1.
    Tap(std::string(kStreak) + "/Panel/ButtonClose");
    h.RunFor(0.5);
    Later(12 * kHour);
    Tap(std::string(kSide) + "/ButtonRewardStreal");
    h.RunFrames(2);
    EXPECT_EQ(Data().playerData.rewardStreal, 0);
    EXPECT_TRUE(VideoUsable());
    EXPECT_TRUE(Shown(std::string(kStreak) + "/Panel/Step1/Line"));
    EXPECT_FALSE(Shown(std::string(kStreak) + "/Panel/Step3/Line"));
    EXPECT_FALSE(Shown(std::string(kStreak) + "/Panel/TxtTime"));
}

TEST_F(RewardStreakTest, EveryStepRestartsTheWindow) {
    Open();
    ASSERT_TRUE(Step());
    const std::string first = Countdown();
    EXPECT_EQ(first.rfind("Reset in 23:59:", 0), 0u) << first;
    Later(10 * kHour);
    h.RunFrames(1);
    EXPECT_EQ(Countdown().rfind("Reset in 13:59:", 0), 0u) << Countdown();
    ASSERT_TRUE(Step());
    EXPECT_EQ(Countdown().rfind("Reset in 23:59:", 0), 0u) << Countdown();
    // Not a day after step 1 counts, but a day after step 2: the row has not reset at 14 h.
    Later(14 * kHour);
    h.RunFrames(1);
    EXPECT_EQ(Data().playerData.rewardStreal, 2);
    EXPECT_TRUE(VideoUsable());  // the third step stays open meanwhile
}

TEST_F(RewardStreakTest, WithNoAdvertReadyTheStepIsNotTaken) {
    Open();
    Tap(std::string(kStreak) + "/Panel/ButtonClaimVideo");
    h.RunFrames(3);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Data().playerData.rewardStreal, 0);
    EXPECT_EQ(VideoEvents("reward_streal_fail_1"), 1u);
    EXPECT_TRUE(VideoUsable());
}

}  // namespace
