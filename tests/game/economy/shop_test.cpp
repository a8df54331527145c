// The shop's free gold on the real menu: 100 gold once every 24 hours, its label and badge.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/economy/reward_content.h"
#include "tests/game/economy/rewards_fixture.h"

namespace {

using economytest::RewardsTest;
using game::PopupType;

class ShopTest : public RewardsTest {
  protected:
    std::string Label() { return TextOf(std::string(kShop) + "/Panel/FreeGold/ButtonClaim/Label"); }
    // Also false when the button is not there, so a true result shows both that the popup is open
    // and that the claim can be pressed.
    bool ClaimUsable() { return Interactable(std::string(kShop) + "/Panel/FreeGold/ButtonClaim"); }
    void Claim() { Tap(std::string(kShop) + "/Panel/FreeGold/ButtonClaim"); }
};

TEST_F(ShopTest, FreeGoldOnceEvery24HoursWithTheCountdownBetween) {
    OpenMenu({.level = 4});
    h.settings.SetString(game::PlayerPrefManager::TimeGoldClaim, "");
    Reopen();
    const std::string badge = std::string(kSide) + "/ButtonShop/Notif";
    EXPECT_TRUE(Shown(badge));
    Tap(std::string(kSide) + "/ButtonShop");
    h.RunFor(0.5);
    EXPECT_EQ(Label(), "Claim");
    ASSERT_TRUE(ClaimUsable());
    const int free = game::Rewards().shopFreeGold;
    ASSERT_EQ(free, 100);
    Claim();
    EXPECT_EQ(Gold(), free);
    // The save must hold the gold as soon as it is claimed, without waiting for the counter on
    // screen.
    EXPECT_EQ(Saved().gold, free);
    // Right after the claim the label shows the full day without padding; once the countdown runs,
    // it is padded as in "23:59:58".
    EXPECT_EQ(Label(), "24:0:0");
    EXPECT_FALSE(ClaimUsable());
    EXPECT_FALSE(Shown(badge));
    h.RunFor(2);
    EXPECT_EQ(Label(), "23:59:58");
    Claim();  // pressed again: nothing more
    EXPECT_EQ(Gold(), free);
    h.RunFor(1);  // the counter has counted the gold up
    EXPECT_EQ(TextOf("MenuCanvas/ButtonGold/TxtGold"), std::to_string(free));
    // The 3 s already run are taken off the day: 3 + 86397 = 86400. At that edge the claim is
    // still closed, and one more second opens it.
    Later(kDay - 3);
    h.RunFrames(1);
    EXPECT_FALSE(ClaimUsable());
    Later(1);
    h.RunFrames(1);
    EXPECT_TRUE(ClaimUsable());
    EXPECT_EQ(Label(), "Claim");
    EXPECT_TRUE(Shown(badge));
    Claim();
    // The second claim pays a full 100 again, so the total is 200.
    EXPECT_EQ(Gold(), 2 * free);
}

}  // namespace
