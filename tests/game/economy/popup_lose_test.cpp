/*
 * Plays out a lost level in a booted game and checks what the popup's skip and replay buttons do
 * to level, gold, scene loads and logged events. Each test boots at a level, opens the popup,
 * presses a button and then runs the clock, because the result of a press lands about a second
 * later. The saved TutSkip value decides whether a skip is free or needs an advert, so the advert
 * tests set it before opening the popup.
 */
#include "game/economy/popup_lose.h"

#include <gtest/gtest.h>

#include "game/core/data_manager.h"
#include "game/core/popup_init.h"
#include "game/gameplay/game_manager.h"
#include "tests/game/economy/result_popups_fixture.h"

namespace {

using economytest::ResultPopupTest;
using game::PopupLose;
using game::PopupType;

constexpr const char* kSkip = "Panel/ButtonSkip";
constexpr const char* kReplay = "Panel/ButtonReplay";

class PopupLoseTest : public ResultPopupTest {
  protected:
    PopupLose& OpenLose() { return Open<PopupLose>(PopupType::PopupLose); }
    void FreeSkipUsed() { h.settings.SetInt(game::PlayerPrefManager::TutSkip, 1); }
    int TutSkip() { return h.settings.GetInt(game::PlayerPrefManager::TutSkip); }
    // The advert badge on the skip button.
    bool BadgeShown() { return popup->Find(kSkip)->children()[1]->activeSelf(); }
};

TEST_F(PopupLoseTest, TheFirstSkipIsFreeAndPassesTheLevelWithoutGold) {
    BootAt(2);
    const double gold = Player().gold;
    const int loads = SceneLoads();
    OpenLose();
    h.RunFrames(1);
    EXPECT_FALSE(BadgeShown());
    ASSERT_TRUE(Click(popup, kSkip));
    EXPECT_EQ(h.fakes.ads->shows, 0);
    // The press alone changes nothing saved: the free skip is used up together with the level
    // advance, about a second later.
    EXPECT_EQ(TutSkip(), 0);
    EXPECT_EQ(Player().level, 2);

    h.RunFor(1);
    EXPECT_EQ(Player().level, 3);
    EXPECT_EQ(Player().gold, gold);
    // A skip is not a win, so the level goes up from 2 to 3 with the gold untouched and isWin
    // still false.
    EXPECT_FALSE(game::DataManager::isWin);
    EXPECT_EQ(TutSkip(), 1);
    EXPECT_EQ(Logged("popup_lose_click_replay"), 1u);
    EXPECT_EQ(Logged("reward_skip_level_lose_done"), 1u);
    ASSERT_EQ(VideoEvents("ingame_skip"), 1u);
    // Logged after the advance, so with the next level's number.
    EXPECT_EQ(h.fakes.analytics->Last("event_video")->Int("level"), 3);
    // The level number has already changed; one more frame is allowed for the scene, which must
    // load exactly once.
    h.RunFrames(1);
    EXPECT_EQ(SceneLoads(), loads + 1);
    EXPECT_EQ(level().id, 3);
}

TEST_F(PopupLoseTest, LaterSkipsNeedAFinishedAdvert) {
    BootAt(2);
    FreeSkipUsed();
    OpenLose();
    h.RunFrames(1);
    EXPECT_TRUE(BadgeShown());
    h.fakes.ads->ready = true;
    ASSERT_TRUE(Click(popup, kSkip));
    EXPECT_EQ(h.fakes.ads->shows, 1);
    // Action 1 comes from the opening, 2 and 3 from a press that finds an advert ready. Action 4
    // is added only once the skip has gone through.
    EXPECT_EQ(Actions("lose_click_skip"), (std::vector<std::int64_t>{1, 2, 3}));
    h.RunFor(2);
    EXPECT_EQ(Player().level, 2);  // nothing happens while the advert plays

    h.fakes.ads->ReportRewardReceived();
    h.fakes.ads->ReportClosed(2);
    h.RunFrames(2);
    EXPECT_EQ(Logged("popup_lose_click_video_skip"), 1u);
    EXPECT_EQ(Logged("reward_skip_level_lose_click"), 1u);
    // As with the free skip, the level moves on only after a delay, counted here from the advert's
    // reports.
    h.RunFor(1);
    EXPECT_EQ(Player().level, 3);
    EXPECT_EQ(Logged("reward_skip_level_lose_done"), 1u);
    EXPECT_EQ(VideoEvents("ingame_skip"), 1u);
    EXPECT_EQ(Actions("lose_click_skip"), (std::vector<std::int64_t>{1, 2, 3, 4}));
}

// A press uses up the skip button for this opening even when it fails, so an advert that becomes
// ready afterwards is not shown and no second failure is logged.
TEST_F(PopupLoseTest, WithNoAdvertReadySkipFailsOnceAndThenStaysSpent) {
    BootAt(2);
    FreeSkipUsed();
    OpenLose();
    ASSERT_TRUE(Click(popup, kSkip));
    EXPECT_EQ(VideoEvents("ingame_skip_fail"), 1u);
    h.fakes.ads->ready = true;
    ASSERT_TRUE(Click(popup, kSkip));
    EXPECT_EQ(h.fakes.ads->shows, 0);
    EXPECT_EQ(VideoEvents("ingame_skip_fail"), 1u);
    h.RunFor(2);
    EXPECT_EQ(Player().level, 2);
    // Replay is the way on.
    const int loads = SceneLoads();
    ASSERT_TRUE(Click(popup, kReplay));
    h.RunFor(1.1);
    EXPECT_EQ(SceneLoads(), loads + 1);
    EXPECT_EQ(Logged("popup_lose_click_replay"), 1u);
    EXPECT_EQ(level().id, 2);
}

TEST_F(PopupLoseTest, SkippingAnEarlierLevelPlayedAgainLeavesTheProgress) {
    // The player has reached level 5 but is playing level 2. Passing level 2 must not pull the
    // progress back to 3, yet it still uses up the free skip.
    BootAt(5, 0, 2);
    OpenLose().ButtonSkip();
    h.RunFor(1.1);
    EXPECT_EQ(Player().level, 5);
    EXPECT_EQ(TutSkip(), 1);
}

TEST_F(PopupLoseTest, ButtonsComeInOnCueAndEveryOpeningIsLogged) {
    BootAt(1);
    PopupLose& lose = OpenLose();
    h.RunFrames(1);
    EXPECT_EQ(Logged("popup_lose_open"), 1u);
    EXPECT_EQ(Actions("lose_click_skip"), (std::vector<std::int64_t>{1}));
    h.RunFor(1.7 + 0.5);
    EXPECT_NEAR(lose.btnHome->transform.localScale.x, 1, 1e-4);
    // At 2.2 seconds the home button is at full size while the next button is still at scale 0; a
    // second later it is full size too.
    EXPECT_EQ(lose.btnNext->transform.localScale.x, 0);
    h.RunFor(1);
    EXPECT_NEAR(lose.btnNext->transform.localScale.x, 1, 1e-4);

    lose.GetComponent<game::PopupInit>()->ExitDialog();
    h.RunFor(0.5);
    game::PopupManager::Instance->SpawnPopup(PopupType::PopupLose);
    h.RunFrames(1);
    EXPECT_EQ(Logged("popup_lose_open"), 2u);
    // Reopening counts popup_lose_open again, but action 1 is not logged a second time.
    EXPECT_EQ(Actions("lose_click_skip"), (std::vector<std::int64_t>{1}));
}

struct BackdropCase {
    int chapter;
    const char* backdrop;  // "" for none
};

class LoseBackdropTest : public PopupLoseTest,
                         public ::testing::WithParamInterface<BackdropCase> {};

// Compares all five backdrops by name, so at most the expected one may be active. An empty name
// matches none of them and demands that all are off.
TEST_P(LoseBackdropTest, TheChaptersBackdropShows) {
    BootAt(1, GetParam().chapter);
    PopupLose& lose = OpenLose();
    h.RunFrames(1);
    for (engine::GameObject* b :
         {lose.animChap1, lose.animChap3, lose.animChap4, lose.animChap5, lose.animChap6})
        EXPECT_EQ(b->activeSelf(), b->name == std::string(GetParam().backdrop)) << b->name;
}

// Chapters count from 0, so chapter 2 shows AnimChap3 and chapter 5 AnimChap6. Chapter 1 shares
// AnimChap1 with chapter 0, and chapter 6 has no backdrop.
INSTANTIATE_TEST_SUITE_P(Chapters, LoseBackdropTest,
                         ::testing::Values(BackdropCase{0, "AnimChap1"},
                                           BackdropCase{1, "AnimChap1"},
                                           BackdropCase{2, "AnimChap3"},
                                           BackdropCase{5, "AnimChap6"}, BackdropCase{6, ""}));

}  // namespace
