// The gameplay interface around the level, played through the pointer: the top bar's skip,
// replay, home and brush, the skip tutorial after repeated losses, and the chapter backgrounds.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/brush_item.h"
#include "game/economy/reward_content.h"
#include "game/gameplay/ui_manager.h"
#include "tests/game/economy/result_popups_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using game::PlayerPrefManager;
using game::UIManager;
using gameplaytest::LevelText;
using gameplaytest::Stroke;

// Drives the interface by taps at screen positions, so a button that is hidden or covered fails a
// test as it would fail a player. Progress, settings, adverts and analytics are then read back
// from the harness.
class HudTest : public economytest::ResultPopupTest {
  protected:
    // With First_Open at 0 the top bar stays hidden, so most tests need it set before they boot.
    // Tests about the hidden bar set it back to 0 themselves.
    void SetUp() override { h.settings.SetInt(PlayerPrefManager::First_Open, 1); }

    // Looked up at each call, because a scene load brings a new UIManager; a reference kept across
    // a load would be out of date.
    UIManager& ui() { return *UIManager::Instance; }
    GameObject* Bar(const char* button) { return ui().topUI->Find(button); }
    // Relies on the badge being the skip button's first child.
    bool BadgeShown() { return ui().buttonSkip->children()[0]->activeSelf(); }
    int TutSkip() { return h.settings.GetInt(PlayerPrefManager::TutSkip); }

    // A tap on the middle of a UI object, as a finger would.
    void TapOn(GameObject* obj) {
        // A failed assertion leaves this helper but not the test that called it, which goes on
        // with its next line.
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->name;
        auto corners = obj->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle of the
        // rectangle.
        h.Tap((corners[0] + corners[2]) / 2);
    }
    void TapSkip() { TapOn(ui().buttonSkip); }
    // Next on the victory popup, once its buttons are in, and the clouds into the next level.
    void TapNext() {
        // Counted before the tap, so the check at the end proves exactly one load, not merely that
        // one has happened at some time.
        const int loads = SceneLoads();
        h.RunFor(3.5);
        TapOn(game::PopupManager::Instance->FindPopup(game::PopupType::PopupVictory)
                  ->Find("Panel/ButtonsHome/ButtonNext"));
        h.RunFor(1.1);
        ASSERT_EQ(SceneLoads(), loads + 1);
    }
    void AdvertWatched() {
        // The reward is reported before the closing, and the frames after it give the game time to
        // act on both.
        h.fakes.ads->ReportRewardReceived();
        h.fakes.ads->ReportClosed();
        h.RunFrames(3);
    }
};

// Follows one player through both kinds of skip: the free one on level 2 sets TutSkip to 1, and
// that stored value makes the skip on level 3 show its badge and ask for an advert.
TEST_F(HudTest, TheFirstSkipIsFreeAndLaterOnesCostAWatchedAdvert) {
    BootAt(2);
    EXPECT_FALSE(BadgeShown());
    TapSkip();
    EXPECT_TRUE(VictoryOpen());
    EXPECT_EQ(Player().level, 3);
    EXPECT_EQ(TutSkip(), 1);
    EXPECT_EQ(h.fakes.ads->shows, 0);
    EXPECT_TRUE(Actions("ingame_click_skip").empty());

    TapNext();
    EXPECT_EQ(level().id, 3);
    EXPECT_TRUE(BadgeShown());
    // The advert must be ready before the tap; the next test shows what a tap without one does.
    h.fakes.ads->ready = true;
    TapSkip();
    EXPECT_EQ(h.fakes.ads->shows, 1);
    EXPECT_EQ(Logged("reward_skip_level_click"), 1u);
    h.RunFor(1);
    EXPECT_FALSE(VictoryOpen());  // nothing is given while the advert plays
    EXPECT_EQ(Player().level, 3);

    AdvertWatched();
    EXPECT_TRUE(VictoryOpen());
    EXPECT_EQ(Player().level, 4);
    EXPECT_EQ(Logged("reward_skip_level_done"), 1u);
    // The paid skip leaves three actions in this order, where the free one above left none.
    EXPECT_EQ(Actions("ingame_click_skip"), (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_F(HudTest, WithNoAdvertReadyTheSkipFailsAndStaysSpentInThisScene) {
    // Marks the free skip as used, so the tap needs an advert.
    h.settings.SetInt(PlayerPrefManager::TutSkip, 1);
    BootAt(2);
    TapSkip();
    EXPECT_EQ(Logged("reward_skip_level_fail"), 1u);
    // An advert is available now, but the failed tap has used up the skip for this scene: the
    // second one shows nothing and the level reached stays 2.
    h.fakes.ads->ready = true;
    TapSkip();
    EXPECT_EQ(h.fakes.ads->shows, 0);
    h.RunFor(2);
    EXPECT_FALSE(VictoryOpen());
    EXPECT_EQ(Player().level, 2);
}

// Whether the skip is paid for with an advert or is the free one.
struct ReplaySkipCase {
    const char* name;
    bool paid;
};

class HudReplaySkipTest : public HudTest, public ::testing::WithParamInterface<ReplaySkipCase> {};

TEST_P(HudReplaySkipTest, SkippingAnEarlierLevelPlayedAgainLeavesTheProgress) {
    if (GetParam().paid) h.settings.SetInt(PlayerPrefManager::TutSkip, 1);
    // Level 5 is reached and level 2 is played again, so a skip that counted as progress would
    // show as a changed level or changed gold.
    BootAt(5, 0, 2);
    h.fakes.ads->ready = true;
    TapSkip();
    if (GetParam().paid) AdvertWatched();
    EXPECT_TRUE(VictoryOpen());
    EXPECT_EQ(Player().level, 5);
    EXPECT_EQ(TutSkip(), 1);
    TapNext();
    EXPECT_EQ(Player().level, 5);
    EXPECT_EQ(Player().gold, game::PlayerData{}.gold);
}

INSTANTIATE_TEST_SUITE_P(Skips, HudReplaySkipTest,
                         ::testing::Values(ReplaySkipCase{"Free", false},
                                           ReplaySkipCase{"Paid", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tap falls between the end of the level and the opening of its victory popup. The skip must
// neither open the popup early nor use up the free skip, and the popup still comes in its own
// time.
TEST_F(HudTest, OnceTheLevelHasEndedTheSkipLeavesItsEndingAlone) {
    BootAt(2);
    PlaySolution();
    ASSERT_TRUE(h.RunUntil([&] { return level().count > 0; }, 6));
    TapSkip();
    EXPECT_FALSE(VictoryOpen());
    EXPECT_EQ(TutSkip(), 0);
    h.RunFor(1.5);
    EXPECT_TRUE(VictoryOpen());
    EXPECT_EQ(Player().level, 2);
}

TEST_F(HudTest, ReplayPlaysTheSameLevelAndHomeGoesOnAtTheLevelReached) {
    BootAt(5, 0, 2);
    // The base for both counts below: the double tap on replay may add one load, and home adds the
    // second.
    const int loads = SceneLoads();
    TapOn(Bar("ButtonReplay"));
    TapOn(Bar("ButtonReplay"));  // a second tap while the clouds close changes nothing
    h.RunFor(1.1);
    EXPECT_EQ(SceneLoads(), loads + 1);
    EXPECT_EQ(level().id, 2);

    // Home opens the menu, whose Play is at the level reached again.
    TapOn(Bar("ButtonHome"));
    h.RunFor(1.1);
    EXPECT_EQ(SceneLoads(), loads + 2);
    EXPECT_EQ(h.runtime().activeScene(), "Menu");
    EXPECT_EQ(game::DataManager::Instance->LevelCurrent, 0);
}

TEST_F(HudTest, BrushOpensTheBrushChooserWithEveryBrushAndItsCloseGoesBackToTheLevel) {
    BootAt(2);
    TapOn(Bar("ButtonBrush"));
    h.RunFor(0.5);
    ASSERT_TRUE(PopupOpen(game::PopupType::PopupBrush));
    GameObject* popup = game::PopupManager::Instance->FindPopup(game::PopupType::PopupBrush);
    std::vector<game::BrushItem*> brushes = popup->GetComponentsInChildren<game::BrushItem>();
    // One entry per brush the game has, so a new brush needs no change here.
    ASSERT_EQ(brushes.size(), std::size_t(game::RewardContent::kBrushes));
    EXPECT_TRUE(brushes[0]->done->activeSelf());  // the plain line is in use

    TapOn(popup->Find("Panel/ButtonClose"));
    h.RunFor(0.5);
    EXPECT_FALSE(PopupOpen(game::PopupType::PopupBrush));
    EXPECT_EQ(level().id, 2);
}

// A start of the game, with the bar and the background picture expected for it.
struct BarCase {
    int firstOpen;
    int level;    // reached
    int chapter;  // "ChapterUnlock"
    bool barShown;
    const char* background;
};

class HudBarTest : public HudTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(HudBarTest, TheBarWaitsForTheMapIntroAndEachChaptersLevelsHaveItsPicture) {
    const BarCase& c = GetParam();
    // Replaces the value from SetUp, which runs before the test body; it has to be in place when
    // the game boots.
    h.settings.SetInt(PlayerPrefManager::First_Open, c.firstOpen);
    BootAt(c.level, c.chapter);
    EXPECT_EQ(ui().topUI->activeSelf(), c.barShown);
    EXPECT_EQ(ui().background->sprite, c.background);
    // A player before the map's introduction is told to the analytics by level.
    bool levelTold = false;
    // Other properties may be set too, so it is enough that one of them is "level" with the number
    // as text.
    for (const auto& change : h.fakes.analytics->userProperties)
        levelTold =
            levelTold || (change.name == "level" && change.value == std::to_string(c.level));
    EXPECT_EQ(levelTold, c.firstOpen == 0);
}

// Levels at the chapters' edges as content/chapters.json lays them out (1-6, 7-14, 15-22,
// 23-30, 31-38, 39-45, 46-50).
INSTANTIATE_TEST_SUITE_P(Starts, HudBarTest,
                         ::testing::Values(BarCase{0, 2, 0, false, "bg_chapter0"},
                                           BarCase{1, 6, 0, true, "bg_chapter0"},
                                           BarCase{1, 7, 1, true, "bg_chapter1"},
                                           BarCase{1, 22, 2, true, "bg_chapter2"},
                                           BarCase{1, 23, 3, true, "bg_chapter3"},
                                           BarCase{1, 38, 4, true, "bg_chapter4"},
                                           BarCase{1, 39, 5, true, "bg_chapter5"},
                                           BarCase{1, 46, 6, true, "bg_chapter6"},
                                           // the level's chapter, even before the menu
                                           // has moved "ChapterUnlock" on
                                           BarCase{1, 16, 1, true, "bg_chapter2"},
                                           // past the last level: the last chapter's
                                           BarCase{1, 51, 6, true, "bg_chapter6"}));

// Three losses by a hit without advancing bring the skip tutorial in place of the lose popup.
class SkipTutorialTest : public HudTest {
  protected:
    // The Girl and the BookBoy have their goals on opposite sides, so straight strokes make them
    // collide. Three copies fill levels 1 to 3: the tests play level 2, and the skip has a level 3
    // to move on to.
    void CrossedLevel() {
        UseLevel(LevelText()
                     .Character("Girl", {-1.5f, -2.5f})
                     .Character("BookBoy", {1.5f, -2.5f})
                     .Goal("Girl", {1.5f, 2.2f})
                     .Goal("BookBoy", {-1.5f, 2.2f})
                     .Text(),
                 3);
    }
    // Needs CrossedLevel and a running level. It returns as soon as the level is lost, before a
    // popup opens, so callers decide how far into the ending they look.
    void Lose() {
        Draw(Stroke({{-1.5f, -2.3f}, {1.5f, 2.1f}}));
        Draw(Stroke({{1.5f, -2.3f}, {-1.5f, 2.1f}}));
        ASSERT_TRUE(h.RunUntil([&] { return level().count > 0; }, 6));
        ASSERT_FALSE(level().isWin);
    }
};

TEST_F(SkipTutorialTest, TheThirdLossByAHitShowsTheTutorialWhoseSkipIsFreeEvenUnderAHiddenBar) {
    h.settings.SetInt(PlayerPrefManager::First_Open, 0);  // the bar is hidden
    CrossedLevel();
    Boot(2);
    // Two real losses, each replayed from the lose popup. The replay loads the scene again while
    // countLose, a static, carries on, so the next loss is the third.
    for (int loss = 1; loss <= 2; ++loss) {
        Lose();
        h.RunFor(2.1);
        ASSERT_TRUE(LoseOpen()) << loss;
        h.RunFor(3);
        TapOn(game::PopupManager::Instance->FindPopup(game::PopupType::PopupLose)
                  ->Find("Panel/ButtonReplay"));
        h.RunFor(1.1);
    }
    EXPECT_FALSE(ui().tutSkip->activeSelf());
    Lose();
    EXPECT_EQ(UIManager::countLose, 3);
    // 1.9 after the loss the tutorial is already marked as running but not yet visible; another
    // 0.2 brings it up at about the time the lose popup opened before.
    h.RunFor(1.9);
    EXPECT_TRUE(ui().isTutRunning);
    EXPECT_FALSE(ui().tutSkip->activeSelf());
    h.RunFor(0.2);
    EXPECT_FALSE(LoseOpen());
    ASSERT_TRUE(ui().tutSkip->activeSelf());
    EXPECT_FALSE(ui().topUI->activeSelf());
    // The button has to show although the bar is inactive, so it cannot depend on topUI being
    // active.
    ASSERT_TRUE(ui().buttonSkip->activeInHierarchy());
    EXPECT_FALSE(BadgeShown());
    // Raised while the tutorial runs so that the button takes taps through the overlay; after the
    // skip it must be back at 1.
    EXPECT_EQ(ui().buttonSkip->GetComponent<engine::Canvas>()->sortingOrder, 26);

    // The overlay takes a tap beside the button; the button takes its own.
    h.Tap({540, 900});
    EXPECT_FALSE(VictoryOpen());
    TapSkip();
    EXPECT_TRUE(VictoryOpen());
    EXPECT_EQ(Player().level, 3);
    EXPECT_EQ(h.fakes.ads->shows, 0);
    EXPECT_FALSE(ui().tutSkip->activeSelf());
    EXPECT_FALSE(ui().isTutRunning);
    EXPECT_EQ(ui().buttonSkip->GetComponent<engine::Canvas>()->sortingOrder, 1);
    EXPECT_EQ(TutSkip(), 1);
    EXPECT_EQ(UIManager::countLose, 0);
    // Waits past the usual delay of the lose popup, to see that the replaced one does not turn up
    // late.
    h.RunFor(3);
    EXPECT_FALSE(LoseOpen());
}

// The tutorial depends on the same stored TutSkip as the free skip, so once that is 1 a third loss
// brings the ordinary lose popup.
TEST_F(SkipTutorialTest, ItComesOnceAnInstall) {
    h.settings.SetInt(PlayerPrefManager::TutSkip, 1);
    CrossedLevel();
    Boot(2);
    // Stands for two earlier losses, so that the single one below is the third.
    UIManager::countLose = 2;
    Lose();
    h.RunFor(2.5);
    EXPECT_FALSE(ui().isTutRunning);
    EXPECT_FALSE(ui().tutSkip->activeSelf());
    EXPECT_TRUE(LoseOpen());
}

}  // namespace
