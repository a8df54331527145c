/*
 * Plays the win popup on the real gameplay scene and checks what it shows, pays, saves, logs and
 * loads. A test boots a saved level, opens the popup by a winning stroke or directly, then moves
 * time on by hand, because the reveal, the buttons, the gold count and the scene change each come
 * at a set moment. Gold is paid by Next, not by the opening or the advert: a doubling advert only
 * sets the extra gold aside in the shared DataManager until then. A replayed level follows the
 * same path but pays nothing.
 */
#include "game/economy/popup_victory.h"

#include <gtest/gtest.h>

#include "engine/render/skeleton_animation.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/economy/button_gold.h"
#include "game/gameplay/game_manager.h"
#include "tests/game/economy/result_popups_fixture.h"

namespace {

using economytest::ResultPopupTest;
using game::PopupType;
using game::PopupVictory;

constexpr const char* kNext = "Panel/ButtonsHome/ButtonNext";
constexpr const char* kReplay = "Panel/ButtonsHome/ButtonReplay";
constexpr const char* kX2 = "Panel/ButtonX2Gold";

class PopupVictoryTest : public ResultPopupTest {
  protected:
    // Skips the drawing, so a test can set the level's state first. It also fills `popup`, which
    // Click needs to find the buttons.
    PopupVictory& OpenVictory() { return Open<PopupVictory>(PopupType::PopupVictory); }
};

TEST_F(PopupVictoryTest, WinningTheNewestLevelThenNextPaysOnceAdvancesOnceAndMovesOn) {
    BootAt(1);
    Draw(gameplaytest::OneGirlStroke());
    ASSERT_TRUE(h.RunUntil([] { return VictoryOpen(); }, 10));
    // This win came from a drawn stroke and not through Open, so `popup` has to be looked up here
    // before Click can use it.
    popup = game::PopupManager::Instance->FindPopup(PopupType::PopupVictory);
    // Both values are read after the win but before Next, so a payment or a load made by the win
    // itself would not be counted as Next's.
    const double gold = Player().gold;
    const int loads = SceneLoads();

    // Next only takes the pointer once its buttons have come in.
    h.RunFor(4);
    ASSERT_TRUE(h.TapObject("PopupManager/PopupVictory/" + std::string(kNext)));
    // Click invokes the handler directly, past the pointer, so the handler itself must ignore the
    // repeat. Otherwise the level would reach 3 and the gold would rise twice.
    ASSERT_TRUE(Click(popup, kNext));  // a second press does nothing
    EXPECT_EQ(Player().level, 2);
    EXPECT_EQ(Player().gold, gold + PopupVictory::kWinGold);
    EXPECT_TRUE(game::DataManager::isWin);
    game::PlayerData saved;
    // The save is read back before any time passes, so progress and gold must be written by the
    // press and not by the later scene load.
    ASSERT_TRUE(game::FromJson(h.settings.GetString(game::PlayerPrefManager::PlayerData), saved));
    EXPECT_EQ(saved.level, 2);
    EXPECT_EQ(saved.gold, gold + PopupVictory::kWinGold);

    // The clouds close first; the next level loads under them a second later.
    h.RunFor(1 - 2 * testsupport::Harness::kFrame);
    // Two frames short of the second nothing has happened yet, and the two frames after it bring
    // both the load and the click event. The event therefore belongs to the scene change, not to
    // the press.
    EXPECT_EQ(SceneLoads(), loads);
    EXPECT_EQ(Logged("popup_win_click_next"), 0u);
    h.RunFrames(2);
    EXPECT_EQ(SceneLoads(), loads + 1);
    EXPECT_EQ(Logged("popup_win_click_next"), 1u);
    h.RunFrames(1);
    EXPECT_EQ(level().id, 2);
    EXPECT_EQ(Player().level, 2);
}

TEST_F(PopupVictoryTest, AnEarlierLevelPlayedAgainPaysNothingAndKeepsTheProgress) {
    // The save stands at level 4 while level 2 is the one played, so winning it is a replay.
    BootAt(4, 0, 2);
    const double gold = Player().gold;
    PopupVictory& victory = OpenVictory();
    victory.ButtonNext();
    EXPECT_EQ(Player().level, 4);
    EXPECT_EQ(Player().gold, gold);
    EXPECT_FALSE(game::DataManager::isWin);
    h.RunFor(1.1);
    // Level 2 won as the newest goes straight on to Gameplay, but replayed at progress 4 it leads
    // to the menu.
    EXPECT_EQ(h.runtime().activeScene(), "Menu");
}

// The cases sit on both sides of the change: a win at level 2 still goes straight on, a win at
// level 3 goes to the menu.
struct NextSceneCase {
    int level;  // the newest level, won
    const char* scene;
};

class NextSceneTest : public PopupVictoryTest,
                      public ::testing::WithParamInterface<NextSceneCase> {};

TEST_P(NextSceneTest, NextGoesStraightOnForTheFirstLevelsThenToTheMenu) {
    BootAt(GetParam().level);
    int menuBuilds = 0;
    // A counting stub replaces the menu scene, so the test needs no real menu and also notices a
    // menu built on the way to Gameplay or built twice.
    h.runtime().RegisterScene("Menu", [&menuBuilds] { ++menuBuilds; });
    OpenVictory().ButtonNext();
    h.RunFor(1.1);
    EXPECT_EQ(h.runtime().activeScene(), GetParam().scene);
    EXPECT_EQ(menuBuilds, std::string(GetParam().scene) == "Menu" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, NextSceneTest,
                         ::testing::Values(NextSceneCase{1, "Gameplay"},
                                           NextSceneCase{2, "Gameplay"}, NextSceneCase{3, "Menu"},
                                           NextSceneCase{5, "Menu"}));

TEST_F(PopupVictoryTest, ReplayReloadsTheLevelAndPaysNothing) {
    BootAt(2);
    const double gold = Player().gold;
    const int loads = SceneLoads();
    OpenVictory();
    ASSERT_TRUE(Click(popup, kReplay));
    h.RunFor(1.1);
    // Exactly one load, and the level id stays 2: Replay must not move on even though the level
    // was just won.
    EXPECT_EQ(SceneLoads(), loads + 1);
    EXPECT_EQ(level().id, 2);
    EXPECT_EQ(Player().gold, gold);
}

TEST_F(PopupVictoryTest, OpeningLogsTheWinAndClearsTheShownExtraGold) {
    BootAt(1);
    // Stands for extra gold left from an earlier popup. If opening did not clear it, the next
    // payment could include it again.
    game::DataManager::Instance->x2Gold = 100;
    OpenVictory();
    h.RunFrames(1);
    EXPECT_EQ(Logged("popup_win_open"), 1u);
    EXPECT_EQ(Logged("draw_win"), 1u);
    // Action 1 is logged by the opening alone, before the doubling button is pressed.
    EXPECT_EQ(Actions("reward_x2gold"), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(game::DataManager::Instance->x2Gold, 0);
}

TEST_F(PopupVictoryTest, BannerStartsThenIdlesAndTheButtonsComeInOnCue) {
    BootAt(1);
    PopupVictory& victory = OpenVictory();
    h.RunFrames(1);
    EXPECT_EQ(victory.animWin->CurrentAnimation(0), "start");
    // By 0.7 s the one-shot start animation has ended and the looping idle has taken over on the
    // same track.
    h.RunFor(0.7);
    EXPECT_EQ(victory.animWin->CurrentAnimation(0), "idle");
    EXPECT_TRUE(victory.animWin->GetCurrent(0)->loop);

    EXPECT_EQ(victory.btnVideo->transform.localScale.x, 0);
    EXPECT_EQ(victory.btnHome->transform.localScale.x, 0);
    // Revealed 1 s in; the doubling button springs in 0.5 s after, the others 2 s after.
    h.RunFor(1.3 + 0.3);
    // About 2.3 s have passed since opening. The doubling button started at 1.5 s and is up, while
    // the others start at 3 s and are still at zero. The next 1.6 s reach about 3.9 s, when they
    // have settled at 1.
    EXPECT_GT(victory.btnVideo->transform.localScale.x, 0.9f);
    EXPECT_EQ(victory.btnHome->transform.localScale.x, 0);
    h.RunFor(1.6);
    EXPECT_NEAR(victory.btnHome->transform.localScale.x, 1, 1e-4);
    // The doubling button keeps pulsing between 1 and 1.1.
    float low = 2, high = 0;
    // The start values 2 and 0 lie outside the pulse, so the first sample replaces both. Sampling
    // every frame catches the two ends of the pulse wherever it stood when the loop began.
    for (int i = 0; i < 120; ++i) {
        h.RunFrames(1);
        low = std::min(low, victory.btnVideo->transform.localScale.x);
        high = std::max(high, victory.btnVideo->transform.localScale.x);
    }
    EXPECT_NEAR(low, 1, 0.02);
    EXPECT_NEAR(high, 1.1, 0.02);
}

// In the cases below each winner from 1 to 3 has a pair of celebrations, the first for chapter 0
// and the second for later chapters. Winner 2 in chapter 2 gives 2 * (2 - 1) + 1 = 3. Winner 0 has
// none. Chapters 0 and 1 share a backdrop, and chapter 6 shows none of the five.
struct CelebrationCase {
    int playerWin;
    int chapter;
    int celebration;       // index into anim, -1 for none
    const char* backdrop;  // name of the one shown, "" for none
};

class CelebrationTest : public PopupVictoryTest,
                        public ::testing::WithParamInterface<CelebrationCase> {};

TEST_P(CelebrationTest, TheRevealShowsTheWinnersCelebrationAndTheChaptersBackdrop) {
    const CelebrationCase c = GetParam();
    BootAt(1, c.chapter);
    // No stroke is drawn here, so the winner is set by hand, before the popup opens.
    level().playerWin = c.playerWin;
    PopupVictory& victory = OpenVictory();
    h.RunFor(0.9);
    // At 0.9 s every celebration must still be hidden; 0.2 s later the reveal at 1 s has passed
    // and the chosen one is on.
    for (engine::GameObject* a : victory.anim) EXPECT_FALSE(a->activeSelf());
    h.RunFor(0.2);
    ASSERT_EQ(victory.anim.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(victory.anim[std::size_t(i)]->activeSelf(), i == c.celebration) << i;
    // An empty backdrop name matches none of the five objects, so that case expects all of them
    // hidden.
    for (engine::GameObject* b : {victory.animChap12, victory.animChap3, victory.animChap4,
                                  victory.animChap5, victory.animChap6})
        EXPECT_EQ(b->activeSelf(), b->name == c.backdrop) << b->name;
}

INSTANTIATE_TEST_SUITE_P(
    Winners, CelebrationTest,
    ::testing::Values(CelebrationCase{1, 0, 0, "AnimChap12"},
                      CelebrationCase{1, 1, 1, "AnimChap12"}, CelebrationCase{2, 2, 3, "AnimChap3"},
                      CelebrationCase{3, 0, 4, "AnimChap12"}, CelebrationCase{3, 5, 5, "AnimChap6"},
                      CelebrationCase{0, 3, -1, "AnimChap4"}, CelebrationCase{2, 6, 3, ""}));

TEST_F(PopupVictoryTest, AFinishedAdvertDoublesTheShownGoldInTenCoinSteps) {
    BootAt(1);
    PopupVictory& victory = OpenVictory();
    h.RunFor(4);
    const double gold = Player().gold;
    h.fakes.ads->ready = true;
    ASSERT_TRUE(Click(popup, kX2));
    EXPECT_EQ(h.fakes.ads->shows, 1);
    // The opening logged 1 and this press adds 2 and 3. Action 4 comes only with the reward
    // reported next.
    EXPECT_EQ(Actions("reward_x2gold"), (std::vector<std::int64_t>{1, 2, 3}));
    h.fakes.ads->ReportRewardReceived();
    h.RunFrames(2);
    EXPECT_FALSE(victory.btnVideo->activeSelf());
    EXPECT_TRUE(victory.btnVideoGrey->activeSelf());
    EXPECT_TRUE(victory.effect->activeSelf());
    EXPECT_EQ(Logged("reward_x2gold"), 4u + 1u);  // the plain event beside the actions 1 to 4
    EXPECT_EQ(VideoEvents("reward_x2gold"), 1u);
    EXPECT_EQ(Actions("reward_x2gold"), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(h.fakes.analytics->Last("reward_x2gold")->Int("in_x2gold"), 100);

    // The coin sounds are compared with this count, so any played earlier do not matter.
    const int coins = Played(&game::AudioManager::Coin);
    h.RunFor(2);
    // Two seconds after the reward the extra 100 is already set aside, but the label has not
    // started to count.
    EXPECT_EQ(victory.txtGold->text, "100");
    EXPECT_EQ(game::DataManager::Instance->x2Gold, 100);
    std::vector<std::string> shown;
    // Keeps the label only when it changes. The list starts empty, so the first frame's text is
    // always kept and must already be 110; ten steps of 10 then end at 200. The 60-frame limit
    // stops the loop if the count stalls.
    for (int i = 0; i < 60 && shown.size() < 10; ++i) {
        h.RunFrames(1);
        if (shown.empty() || shown.back() != victory.txtGold->text)
            shown.push_back(victory.txtGold->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"110", "120", "130", "140", "150", "160", "170",
                                               "180", "190", "200"}));
    // Another half second shows that the count stops at 200 and that each of the ten steps played
    // one coin.
    h.RunFor(0.5);
    EXPECT_EQ(victory.txtGold->text, "200");
    EXPECT_EQ(Played(&game::AudioManager::Coin), coins + 10);
    EXPECT_FLOAT_EQ(victory.iconGold->transform.localScale.x, 0.6f);
    EXPECT_FALSE(victory.effect->activeSelf());
    // Shown, not yet paid: the extra gold goes with the win's own 100 on Next.
    EXPECT_EQ(Player().gold, gold);
    victory.ButtonNext();
    EXPECT_EQ(Player().gold, gold + PopupVictory::kExtraGold + PopupVictory::kWinGold);
    game::PlayerData saved;
    ASSERT_TRUE(game::FromJson(h.settings.GetString(game::PlayerPrefManager::PlayerData), saved));
    EXPECT_EQ(saved.gold, gold + PopupVictory::kExtraGold + PopupVictory::kWinGold);
}

// Regression: a replayed level pays nothing, yet its popup showed "+100" and offered to double
// it for an advert whose gold never came.
TEST_F(PopupVictoryTest, DoubledWinGoldIsNeitherShownNorOfferedOnAReplayedLevel) {
    BootAt(4, 0, 2);
    const double gold = Player().gold;
    PopupVictory& victory = OpenVictory();
    h.RunFor(4);
    // activeInHierarchy also counts a hidden parent, so these checks hold whichever object in the
    // branch is switched off.
    EXPECT_FALSE(victory.goldRow->activeInHierarchy());
    EXPECT_FALSE(victory.btnVideo->activeInHierarchy());
    EXPECT_TRUE(victory.replayNote->activeInHierarchy());
    EXPECT_TRUE(victory.btnHome->activeInHierarchy());
    h.fakes.ads->ready = true;
    // The handler is called directly with an advert ready, so the refusal must come from the
    // handler and not from the hidden button or a lacking advert.
    victory.ButtonX2Gold();
    EXPECT_EQ(h.fakes.ads->shows, 0);
    // The opening is logged as on any win.
    EXPECT_EQ(Logged("popup_win_open"), 1u);
    EXPECT_EQ(Actions("reward_x2gold"), (std::vector<std::int64_t>{1}));
    victory.ButtonNext();
    EXPECT_EQ(Player().gold, gold);
    EXPECT_EQ(game::DataManager::Instance->x2Gold, 0);
}

// The counterpart of the replay test: on the newest level the gold row and the offer are shown and
// the replay note is not.
TEST_F(PopupVictoryTest, TheNewestLevelShowsTheWinsGoldAndOffersToDoubleIt) {
    BootAt(2);
    PopupVictory& victory = OpenVictory();
    h.RunFor(4);
    EXPECT_TRUE(victory.goldRow->activeInHierarchy());
    EXPECT_TRUE(victory.btnVideo->activeInHierarchy());
    EXPECT_FALSE(victory.replayNote->activeInHierarchy());
    EXPECT_EQ(victory.txtGold->text, "100");
}

struct DoubledCase {
    const char* name;
    bool advert;
    double nextAfter;  // seconds from the advert's reward (or the reveal) to Next
};

class DoubledWinGoldTest : public PopupVictoryTest,
                           public ::testing::WithParamInterface<DoubledCase> {};

// Regression: the menu's win celebration counted 100 + the doubled gold up from the balance
// less 100, ending 100 above the saved gold after a doubling advert.
TEST_P(DoubledWinGoldTest, TheMenusCountEndsOnTheSavedGold) {
    const DoubledCase& c = GetParam();
    BootAt(3);
    // The menu's counter, as the home screen carries it.
    h.runtime().RegisterScene("Menu", [] {
        // Only a canvas and the gold counter are built, so nothing else in this scene starts the
        // count and the test can start it itself.
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Instantiate(engine::Resources::Load("UI/ButtonGold"), canvas);
    });
    const double gold = Player().gold;
    PopupVictory& victory = OpenVictory();
    h.RunFor(4);
    if (c.advert) {
        h.fakes.ads->ready = true;
        ASSERT_TRUE(Click(popup, kX2));
        h.fakes.ads->ReportRewardReceived();
        h.RunFrames(2);
    }
    // The label starts counting about 2 s after the reward, so 0.5 s presses Next before the count
    // and 3 s after it. Both must pay the same.
    h.RunFor(c.nextAfter);
    victory.ButtonNext();
    const double paid = PopupVictory::kWinGold + (c.advert ? PopupVictory::kExtraGold : 0);
    EXPECT_EQ(Player().gold, gold + paid);
    h.RunFor(1.1);
    ASSERT_EQ(h.runtime().activeScene(), "Menu");
    ASSERT_NE(game::ButtonGold::Instance, nullptr);
    h.RunFrames(1);
    game::ButtonGold& counter = *game::ButtonGold::Instance;
    // The counter opens on the balance from before the win although the save already holds the new
    // one. With 50 gold before and a doubling advert, it shows 50 here and must end on 250, not
    // 350.
    EXPECT_EQ(counter.txtGold->text, std::to_string(int(gold)));
    counter.UpdateGoldWin();
    h.RunFor(3);
    game::PlayerData saved;
    ASSERT_TRUE(game::FromJson(h.settings.GetString(game::PlayerPrefManager::PlayerData), saved));
    EXPECT_EQ(saved.gold, gold + paid);
    EXPECT_EQ(counter.txtGold->text, std::to_string(int(saved.gold)));
}

INSTANTIATE_TEST_SUITE_P(Adverts, DoubledWinGoldTest,
                         ::testing::Values(DoubledCase{"no_advert", false, 0},
                                           DoubledCase{"advert_counted_up", true, 3},
                                           DoubledCase{"next_before_the_count_up", true, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupVictoryTest, WithNoAdvertReadyTheDoublingButtonStaysUsable) {
    BootAt(1);
    PopupVictory& victory = OpenVictory();
    h.RunFor(4);
    ASSERT_TRUE(Click(popup, kX2));
    // A press without an advert logs the failure and leaves the button as it was, so the second
    // press, with an advert ready, can still show one.
    EXPECT_EQ(VideoEvents("reward_x2gold_fail"), 1u);
    EXPECT_EQ(h.fakes.ads->shows, 0);
    EXPECT_TRUE(victory.btnVideo->activeSelf());
    EXPECT_FALSE(victory.btnVideoGrey->activeSelf());
    h.fakes.ads->ready = true;
    ASSERT_TRUE(Click(popup, kX2));
    EXPECT_EQ(h.fakes.ads->shows, 1);
}

TEST_F(PopupVictoryTest, AnAdvertEndingAfterTheSceneWasLeftChangesNothing) {
    BootAt(1);
    OpenVictory();
    h.RunFor(4);
    h.fakes.ads->ready = true;
    ASSERT_TRUE(Click(popup, kX2));
    // Replay is pressed while the advert is still open, so the close is reported only after the
    // scene has been reloaded.
    ASSERT_TRUE(Click(popup, kReplay));
    h.RunFor(1.1);
    h.fakes.ads->ReportClosed();
    const double gold = Player().gold;
    h.RunFor(3);
    EXPECT_EQ(game::DataManager::Instance->x2Gold, 0);
    EXPECT_EQ(Player().gold, gold);
    // No action 4 follows, so the late close was not taken as a reward.
    EXPECT_EQ(Actions("reward_x2gold"), (std::vector<std::int64_t>{1, 2, 3}));
}

}  // namespace
