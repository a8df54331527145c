// The wallet's contract and the gold counter that shows it: credits counted up, debits carried
// out and counted down, and a debit that nothing on screen can carry out.
#include "game/economy/wallet.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/audio_manager.h"
#include "game/core/delegate_manager.h"
#include "tests/game/economy/wallet_fixture.h"

namespace {

using economytest::WalletTest;
using game::ButtonGold;
using game::GoldShown;
using game::Wallet;
using Shown = std::vector<std::pair<int, std::string>>;

class CounterTest : public WalletTest {
  protected:
    void SetUp() override {
        WalletTest::SetUp();
        game::AudioManager::Create();
    }
};

struct CreditCase {
    const char* name;
    GoldShown shown;
    bool effect;  // the counter lights its effect while it counts
};

class CreditTest : public CounterTest, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(CreditTest, ACreditIsSavedAtOnceAndCountedUpTwoSecondsLaterInTenSteps) {
    Screen(100);
    EXPECT_EQ(Figure(), "100");
    ASSERT_TRUE(Wallet::Credit(105, GetParam().shown));
    EXPECT_EQ(Balance(), 205);
    EXPECT_EQ(SavedBalance(), 205);
    EXPECT_EQ(counter->effect->activeSelf(), GetParam().effect);

    // The first step 2 s (120 frames) after the event, then one every 0.05 s, each with a coin;
    // the 5 left over come after the tenth.
    const Shown shown = Watch(180);
    EXPECT_EQ(shown, (Shown{{120, "110"},
                            {123, "120"},
                            {126, "130"},
                            {129, "140"},
                            {132, "150"},
                            {135, "160"},
                            {138, "170"},
                            {141, "180"},
                            {144, "190"},
                            {147, "200"},
                            {150, "205"}}));
    EXPECT_EQ(Coins(), 10);
    EXPECT_FLOAT_EQ(counter->iconGold->transform.localScale.x, 1);
    EXPECT_FALSE(counter->effect->activeSelf());
    EXPECT_EQ(Balance(), 205);  // counting never changes the balance
}

INSTANTIATE_TEST_SUITE_P(Shown, CreditTest,
                         ::testing::Values(CreditCase{"with_effect", GoldShown::Effect, true},
                                           CreditCase{"no_effect", GoldShown::NoEffect, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CounterTest, AWinsGoldIsSavedWithoutAnEventForTheMenuToCelebrate) {
    Screen(100);
    ASSERT_TRUE(Wallet::Credit(100, GoldShown::Later));
    EXPECT_EQ(SavedBalance(), 200);
    EXPECT_TRUE(Watch(200).empty());
    EXPECT_FALSE(counter->effect->activeSelf());
}

TEST_F(CounterTest, ADebitSubtractsAndSavesAtOnceThenCountsDownSilently) {
    Screen(1000);
    ASSERT_TRUE(Wallet::Debit(250));
    EXPECT_EQ(Balance(), 750);
    EXPECT_EQ(SavedBalance(), 750);
    // One frame on, then ten steps of 25, 0.02 s apart (each wait spans two frames).
    EXPECT_EQ(Watch(40), (Shown{{1, "975"},
                                {3, "950"},
                                {5, "925"},
                                {7, "900"},
                                {9, "875"},
                                {11, "850"},
                                {13, "825"},
                                {15, "800"},
                                {17, "775"},
                                {19, "750"}}));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Balance(), 750);
}

TEST_F(CounterTest, ADebitOfLessThanTenComesInOneStepAtTheEnd) {
    Screen(50);
    ASSERT_TRUE(Wallet::Debit(7));
    EXPECT_EQ(Watch(40), (Shown{{21, "43"}}));
    EXPECT_EQ(SavedBalance(), 43);
}

// A caller that raises a debit past the balance (its own fault): nothing below 0 is ever saved.
TEST_F(CounterTest, ADebitPastTheBalanceLeavesZeroShownAndSaved) {
    Screen(30);
    game::DelegateManager::CallDlgUpdateGold(-100);
    EXPECT_EQ(SavedBalance(), 0);
    Watch(40);
    EXPECT_EQ(Figure(), "0");
    EXPECT_EQ(Balance(), 0);
}

TEST_F(CounterTest, AShortBalanceDebitsNothingAndSaysSo) {
    Screen(100);
    const std::string saved = store.GetString(game::PlayerPrefManager::PlayerData);
    EXPECT_FALSE(Wallet::CanAfford(140));
    EXPECT_FALSE(Wallet::Debit(140));
    EXPECT_FALSE(Wallet::Debit(0));
    EXPECT_FALSE(Wallet::Debit(-5));
    EXPECT_FALSE(Wallet::Credit(-5, GoldShown::Effect));
    EXPECT_TRUE(Watch(30).empty());
    EXPECT_EQ(store.GetString(game::PlayerPrefManager::PlayerData), saved);
}

TEST_F(CounterTest, ADebitWithNoCounterEnabledChangesNothing) {
    Screen(500);
    counter->gameObject()->SetActive(false);
    const std::string saved = store.GetString(game::PlayerPrefManager::PlayerData);
    // Through the contract: refused, so the caller gives nothing for it.
    EXPECT_FALSE(Wallet::Debit(100));
    // Raised by hand: nobody subtracts.
    game::DelegateManager::CallDlgUpdateGold(-100);
    Frames(30);
    EXPECT_EQ(Balance(), 500);
    EXPECT_EQ(store.GetString(game::PlayerPrefManager::PlayerData), saved);

    // Shown again, it takes the debit.
    counter->gameObject()->SetActive(true);
    EXPECT_TRUE(Wallet::Debit(100));
    EXPECT_EQ(SavedBalance(), 400);
}

// A build paid while the free gold still counts up: both counts run at once on the figure, which
// ends on the balance (a count that wrote its own start + sum would leave the debit unshown).
TEST_F(CounterTest, ADebitCountedDownDuringACountUpEndsOnTheBalance) {
    Screen(300);
    ASSERT_TRUE(Wallet::Credit(100, GoldShown::Effect));
    Frames(122);  // the count-up has begun
    ASSERT_TRUE(Wallet::Debit(150));
    EXPECT_EQ(SavedBalance(), 250);
    Frames(60);
    EXPECT_EQ(Figure(), "250");
}

// Two counters enabled at once is a screen's mistake; the debit is still taken once.
TEST_F(CounterTest, TwoCountersEnabledDebitOnceAndBothCountDown) {
    Screen(500);
    ButtonGold* second = AddCounter();
    Frames(1);
    ASSERT_EQ(ButtonGold::Instance, second);
    EXPECT_EQ(ButtonGold::EnabledCount(), 2);
    ASSERT_TRUE(Wallet::Debit(100));
    EXPECT_EQ(SavedBalance(), 400);
    Frames(30);
    EXPECT_EQ(Figure(), "400");
    EXPECT_EQ(second->txtGold->text, "400");
}

struct WinCase {
    const char* name;
    float balance;  // saved, the win's gold included
    int x2Gold;
    const char* first;  // the figure before the celebration
};

class WinCelebrationTest : public CounterTest, public ::testing::WithParamInterface<WinCase> {};

// The counter of the screen after a win starts below the balance by what the win paid, and the
// celebration counts that up, ending on the saved gold.
TEST_P(WinCelebrationTest, TheCountEndsOnTheSavedGold) {
    const WinCase& c = GetParam();
    game::DataManager::isWin = true;
    game::PlayerData data;
    data.gold = c.balance;
    store.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(data));
    engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
    game::DataManager::Instance->x2Gold = c.x2Gold;
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    counter = AddCounter();
    Frames(1);
    EXPECT_EQ(Figure(), c.first);
    counter->UpdateGoldWin();
    EXPECT_TRUE(counter->effect->activeSelf());
    Frames(200);
    EXPECT_EQ(Figure(), std::to_string(int(c.balance)));
    EXPECT_EQ(Coins(), 10);
}

INSTANTIATE_TEST_SUITE_P(Wins, WinCelebrationTest,
                         ::testing::Values(WinCase{"plain", 350, 0, "250"},
                                           WinCase{"doubled", 450, 100, "250"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
