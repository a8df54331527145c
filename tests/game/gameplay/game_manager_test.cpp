/*
 * Plays a level on the test runtime from boot to its outcome and on to the next level, checking
 * the popups, logged events, sounds and saved progress on the way. A test first installs its level
 * text, then boots at a chosen level, because the boot builds the screen from what is installed.
 * Most outcomes come from drawing a stroke and stepping frames until the level counts a result,
 * and waits for a popup are measured from that frame. Progress is read both from the live
 * DataManager and from the settings store, so a change that was made but not saved is caught.
 */
#include "game/gameplay/game_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "game/core/chapter_data.h"
#include "game/core/delegate_manager.h"
#include "game/gameplay/ui_manager.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::Vec2;
using game::GameManager;
using gameplaytest::GameplayTest;
using gameplaytest::LevelText;

// A Girl whose straight stroke crosses a spike on the way: she dies there.
std::string SpikeLevel() {
    return LevelText()
        .Character("Girl", {0, -2})
        .Goal("Girl", {0, 2})
        .Add("hazards", {{"position", {0, 0}}})
        .Text();
}

class GameManagerTest : public GameplayTest {
  protected:
    // Returns on the frame in which the first outcome is counted, so frame counts in the tests
    // start there. A failed ASSERT leaves just this helper, not the test that called it.
    void WinOneGirl() {
        Draw(gameplaytest::OneGirlStroke());
        ASSERT_TRUE(h.RunUntil([&] { return level().count > 0; }, 5));
        ASSERT_TRUE(level().isWin);
    }
    // Stops on the frame of the loss, before the lose popup's wait has run, so a test can check
    // what happens at once apart from what comes later.
    void LoseOnTheSpike() {
        Draw(gameplaytest::OneGirlStroke());
        ASSERT_TRUE(h.RunUntil([&] { return level().count > 0; }, 5));
        ASSERT_FALSE(level().isWin);
    }
    // Gives null when no event of that name was logged. Tests that read a parameter straight from
    // the result need the event to be there.
    const testsupport::LoggedEvent* Event(const char* name) const {
        return h.fakes.analytics->Find(name);
    }
};

// A level and the number of frames from its win to the victory popup. At 60 frames a second, 60 is
// one second and 180 is three.
struct VictoryWait {
    int level;
    int frames;
};

class VictoryWaitTest : public GameManagerTest,
                        public ::testing::WithParamInterface<VictoryWait> {};

TEST_P(VictoryWaitTest, PopupOpensAfterTheLevelsWait) {
    UseLevel(gameplaytest::kOneGirlLevel, 23);
    Boot(GetParam().level);
    WinOneGirl();
    // Stopping one frame short and then running a single frame pins the wait exactly: a popup that
    // came a frame early or late would fail.
    h.RunFrames(GetParam().frames - 1);
    EXPECT_FALSE(VictoryOpen());
    EXPECT_EQ(Logged("event_inter_win"), 0u);
    h.RunFrames(1);
    EXPECT_TRUE(VictoryOpen());
    ASSERT_EQ(Logged("event_inter_win"), 1u);
    EXPECT_EQ(Event("event_inter_win")->Int("action"), 6);
    EXPECT_EQ(Played(&game::AudioManager::Win), 1);
    EXPECT_FALSE(character(0).line->gameObject()->activeSelf());
}

// The cases sit on both sides of each change: 14 and 23 wait 60 frames, while their neighbours 15
// and 22 wait 180.
INSTANTIATE_TEST_SUITE_P(Levels, VictoryWaitTest,
                         ::testing::Values(VictoryWait{14, 60}, VictoryWait{15, 180},
                                           VictoryWait{22, 180}, VictoryWait{23, 60}));

struct StartEvent {
    int level;
    const char* named;  // empty: none
};

class StartEventTest : public GameManagerTest, public ::testing::WithParamInterface<StartEvent> {};

TEST_P(StartEventTest, StartIsLoggedWithItsNameForTheFirstTwentyLevels) {
    UseLevel(gameplaytest::kOneGirlLevel, 21);
    Boot(GetParam().level);
    ASSERT_EQ(Logged("event_start"), 1u);
    EXPECT_EQ(Event("event_start")->Int("level"), GetParam().level);
    // Collects each event with the prefix instead of looking up the expected one, so an extra
    // start event or one with another number fails as well.
    std::vector<std::string> named;
    for (const std::string& name : h.fakes.analytics->EventNames())
        if (name.rfind("level_start_", 0) == 0) named.push_back(name);
    if (*GetParam().named)
        EXPECT_EQ(named, std::vector<std::string>{GetParam().named});
    else
        EXPECT_TRUE(named.empty());
}

// The number is padded to two digits: level 9 gives level_start_09, and level 12 gives
// level_start_12.
INSTANTIATE_TEST_SUITE_P(Levels, StartEventTest,
                         ::testing::Values(StartEvent{1, "level_start_01"},
                                           StartEvent{9, "level_start_09"},
                                           StartEvent{12, "level_start_12"},
                                           StartEvent{20, "level_start_20"}, StartEvent{21, ""}));

struct LoseEvent {
    int level;
    const char* named;
};

class LoseEventTest : public GameManagerTest, public ::testing::WithParamInterface<LoseEvent> {};

// The loss is reported in two stages. The general events and the hit sound are there on the frame
// of the loss, while the event named after the level, event_inter_lose and the fail sound wait for
// the popup.
TEST_P(LoseEventTest, LossIsLoggedAtOnceAndNamedWhenThePopupOpens) {
    UseLevel(SpikeLevel(), 12);
    Boot(GetParam().level);
    LoseOnTheSpike();
    EXPECT_TRUE(level().isLose);
    EXPECT_FALSE(level().running);
    ASSERT_EQ(Logged("event_app_remove"), 1u);
    EXPECT_EQ(Event("event_app_remove")->Int("level_lose"), 1);
    EXPECT_EQ(Event("event_lose")->Int("type_die"), 3);
    EXPECT_EQ(Event("draw_lose")->Int("level"), GetParam().level);
    EXPECT_EQ(Played(&game::AudioManager::HitObs), 1);

    // 119 frames pass with nothing opened, and the 120th, two seconds after the loss, opens the
    // popup and logs the named event together.
    h.RunFrames(119);
    EXPECT_FALSE(LoseOpen());
    EXPECT_EQ(Logged(GetParam().named), 0u);
    h.RunFrames(1);
    EXPECT_TRUE(LoseOpen());
    EXPECT_EQ(Logged(GetParam().named), 1u);
    EXPECT_EQ(Event("event_inter_lose")->Int("action"), 6);
    EXPECT_EQ(Played(&game::AudioManager::Fail), 1);
    EXPECT_FALSE(character(0).line->gameObject()->activeSelf());
    EXPECT_FALSE(VictoryOpen());
}

INSTANTIATE_TEST_SUITE_P(Levels, LoseEventTest,
                         ::testing::Values(LoseEvent{9, "level_lose_09"},
                                           LoseEvent{12, "level_lose_12"}));

TEST_F(GameManagerTest, LossDuringTheSkipTutorialOpensNoPopup) {
    UseLevel(SpikeLevel());
    Boot();
    ASSERT_NE(game::UIManager::Instance, nullptr);
    // Set before the stroke is drawn, so the flag already holds when the loss comes in.
    game::UIManager::Instance->isTutRunning = true;
    LoseOnTheSpike();
    // Three seconds is longer than the 120 frames a lose popup normally waits, so its absence is
    // not just a matter of timing.
    h.RunFor(3);
    EXPECT_FALSE(LoseOpen());
    EXPECT_EQ(Logged("level_lose_01"), 0u);
    EXPECT_EQ(Logged("event_inter_lose"), 0u);
    // The loss itself still counts: it is logged and added to countLose, and just the popup and
    // the events that come with it are held back.
    EXPECT_EQ(Logged("event_app_remove"), 1u);
    EXPECT_EQ(game::UIManager::countLose, 1);
}

TEST_F(GameManagerTest, OnlyTheFirstOutcomeCounts) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    WinOneGirl();
    // Raises a loss by hand after the win. It still adds to count, which becomes 2, but the win
    // flag, the popup and the log stay as the first outcome left them.
    game::DelegateManager::CallGameState(false);
    h.RunFor(3);
    EXPECT_EQ(level().count, 2);
    EXPECT_TRUE(level().isWin);
    EXPECT_FALSE(level().isLose);
    EXPECT_TRUE(VictoryOpen());
    EXPECT_FALSE(LoseOpen());
    EXPECT_EQ(Logged("event_app_remove"), 0u);
}

TEST_F(GameManagerTest, TimeCountsUntilTheOutcome) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    h.RunFor(2);
    WinOneGirl();
    const float atWin = level().time;
    // The two seconds before the stroke is drawn count too, so with the walk added the time must
    // be past 2.
    EXPECT_GT(atWin, 2.0f);
    h.RunFor(1);
    // An exact comparison is right here, because a stopped clock adds nothing at all in the second
    // after the win.
    EXPECT_EQ(level().time, atWin);
}

TEST_F(GameManagerTest, RunningSoundRepeatsUntilTheWalkEnds) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    WinOneGirl();  // a walk of about 2 s: the sound at its start and 1.5 s later
    // Repeats come 1.5 s apart, so these four seconds would leave room for at least two more if
    // the sound did not stop with the walk.
    h.RunFor(4);
    EXPECT_EQ(Played(&game::AudioManager::Run), 2);
    EXPECT_FALSE(level().running);
}

// A difficulty and the label colour it should give. The components are written as 0 to 255 values
// divided by 255, since engine colours run from 0 to 1.
struct Label {
    bool hard;
    engine::Color color;
};

class LabelTest : public GameManagerTest, public ::testing::WithParamInterface<Label> {};

TEST_P(LabelTest, NamesTheLevelInTheColourOfItsDifficulty) {
    UseLevel(gameplaytest::kOneGirlLevel, 3);
    Boot(2, 0, 0, GetParam().hard);
    EXPECT_EQ(level().txtLevel->text, "Level 2");
    EXPECT_EQ(level().txtLevel->color, GetParam().color);
    EXPECT_FALSE(level().txtSoon->gameObject()->activeSelf());
    // Levels are numbered from 1 but listed from 0, so level 2 is entry 1.
    EXPECT_TRUE(level().listLevels[1]->activeSelf());
    EXPECT_FALSE(level().listLevels[0]->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Difficulty, LabelTest,
                         ::testing::Values(Label{false,
                                                 {52 / 255.0f, 224 / 255.0f, 58 / 255.0f, 1}},
                                           Label{true, {1, 30 / 255.0f, 0, 1}}));

// Regression: winning the last level led to a screen titled "Level 0" with no way on, and every
// later launch logged the start of level 0. It names the level reached, logs no start, and its
// one button, tapped with the pointer, plays the last level again without advancing.
TEST_F(GameManagerTest, PastTheLastLevelNamesItStartsNothingAndGoesHome) {
    // Two levels exist and the player stands at 3, one past the end.
    UseLevel(gameplaytest::kOneGirlLevel, 2);
    Boot(3);
    EXPECT_TRUE(level().txtSoon->gameObject()->activeInHierarchy());
    EXPECT_EQ(level().txtLevel->text, "Level 3");
    EXPECT_TRUE(level().players.empty());
    for (engine::GameObject* t : level().listLevels) EXPECT_FALSE(t->activeSelf());
    EXPECT_EQ(Logged("event_start"), 0u);
    for (const char* named : {"level_start_00", "level_start_03"}) EXPECT_EQ(Logged(named), 0u);
    // With no level in play there is nothing to win, so the call must leave the saved level at 3
    // and log no win.
    level().NextLevel();
    EXPECT_EQ(game::DataManager::Instance->playerData.level, 3);
    EXPECT_EQ(Logged("event_win"), 0u);

    EXPECT_EQ(
        engine::GameObject::FindPath("Canvas/ButtonSoon/Label")->GetComponent<engine::Text>()->text,
        "Home");
    ASSERT_TRUE(h.TapObject("Canvas/ButtonSoon"));
    // The tap does not change the scene at once, so time has to run before the active scene is
    // checked.
    h.RunFor(1.2);  // under the clouds the menu loads
    EXPECT_EQ(h.runtime().activeScene(), "Menu");
    EXPECT_EQ(game::DataManager::Instance->LevelCurrent, 0);
    EXPECT_EQ(game::DataManager::Instance->playerData.level, 3);
}

struct WinEvent {
    int level;
    const char* named;
};

class NextLevelEventTest : public GameManagerTest,
                           public ::testing::WithParamInterface<WinEvent> {};

// Calls NextLevel straight after the boot, without playing, so the events and the save seen here
// come from that call and not from the walk or the popup.
TEST_P(NextLevelEventTest, LogsTheWinAndSavesTheNextLevel) {
    UseLevel(gameplaytest::kOneGirlLevel, 24);
    // 24 levels are installed so that the highest case, 23, still has a level to move on to.
    Boot(GetParam().level);
    level().NextLevel();
    EXPECT_EQ(Logged(GetParam().named), 1u);
    EXPECT_EQ(Event("event_win")->Int("level"), GetParam().level);
    EXPECT_EQ(Event("event_app_remove")->Int("level_win"), 1);
    EXPECT_EQ(Event("event_app_remove")->Int("level"), GetParam().level);
    EXPECT_EQ(level().id, GetParam().level + 1);
    game::PlayerData saved;
    // Reads the record back from the settings store, which proves the new level was written and
    // not just changed in memory. A win on level 9 must be stored as 10.
    ASSERT_TRUE(game::FromJson(h.settings.GetString(game::PlayerPrefManager::PlayerData), saved));
    EXPECT_EQ(saved.level, GetParam().level + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, NextLevelEventTest,
                         ::testing::Values(WinEvent{9, "level_win_09"},
                                           WinEvent{10, "level_win_10"},
                                           WinEvent{23, "level_win_23"}));

TEST_F(GameManagerTest, NextLevelActsOnceAndClearsTheLossCount) {
    UseLevel(gameplaytest::kOneGirlLevel, 3);
    Boot();
    // Starts from a count that is not zero, so the 0 expected at the end can come just from a
    // reset.
    game::UIManager::countLose = 2;
    level().NextLevel();
    // A second call, as from a double tap, must not advance again: level 1 becomes 2, not 3, and
    // one win is logged.
    level().NextLevel();
    EXPECT_EQ(game::DataManager::Instance->playerData.level, 2);
    EXPECT_EQ(Logged("event_win"), 1u);
    EXPECT_EQ(game::UIManager::countLose, 0);
}

// A chapter, its won levels before this win, and the pieces the win should add.
struct PieceCase {
    int chapter;
    int chapterLevel;  // levels already won in the chapter
    int pieces;        // added by this win
};

class PieceRuleTest : public GameManagerTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(PieceRuleTest, WinAddsALevelAndMaybeAPieceToTheCurrentChapter) {
    const PieceCase c = GetParam();
    UseLevel(gameplaytest::kOneGirlLevel, 2);
    Boot(1, c.chapter);
    // A reference to the live entry, so the checks after the win see what NextLevel changed in it.
    game::ChapterData& chapter =
        game::DataManager::Instance->listChapterData[std::size_t(c.chapter)];
    chapter.level = c.chapterLevel;
    // Starting from one piece shows that the win adds to the count instead of setting it.
    chapter.piecesUnlock = 1;
    level().NextLevel();
    EXPECT_EQ(chapter.level, c.chapterLevel + 1);
    EXPECT_EQ(chapter.piecesUnlock, 1 + c.pieces);
    game::ChapterData saved;
    ASSERT_TRUE(game::FromJson(
        h.settings.GetString(game::PlayerPrefManager::ChapterDataKey(c.chapter)), saved));
    // Compares the whole stored record with the live one, so a field left out of the save fails
    // too.
    EXPECT_EQ(saved, chapter);
}

// In chapter 0 each win tried brings a piece. In chapter 1 the count after the win matters: going
// from 2 to 3 or from 5 to 6 brings one, while going from 3 to 4 or from 6 to 7 does not. Chapter
// 4 follows with 3 to 4 and no piece.
INSTANTIATE_TEST_SUITE_P(Chapters, PieceRuleTest,
                         ::testing::Values(PieceCase{0, 2, 1}, PieceCase{0, 3, 1},
                                           PieceCase{0, 6, 1}, PieceCase{1, 2, 1},
                                           PieceCase{1, 3, 0}, PieceCase{1, 5, 1},
                                           PieceCase{1, 6, 0}, PieceCase{4, 3, 0}));

// The fault: a chapter's counters at the int maximum wrapped to a negative count on the next win.
TEST_F(GameManagerTest, ChapterCountersAtTheIntMaximumDoNotWrapOnAWin) {
    constexpr int kMax = std::numeric_limits<int>::max();
    UseLevel(gameplaytest::kOneGirlLevel, 2);
    Boot(1, 0);
    // In chapter 0 a win raises both counters, so one call puts both to the test at the limit.
    game::ChapterData& chapter = game::DataManager::Instance->listChapterData[0];
    chapter.level = kMax;
    chapter.piecesUnlock = kMax;
    level().NextLevel();
    EXPECT_EQ(chapter.level, kMax);
    EXPECT_EQ(chapter.piecesUnlock, kMax);
    // The rest of the win goes through as usual: the player still moves from level 1 to 2.
    EXPECT_EQ(game::DataManager::Instance->playerData.level, 2);
}

TEST_F(GameManagerTest, FindMinDistanceGoesByPointsNotLength) {
    UseLevel(gameplaytest::TwoGirlsLevel());
    Boot();
    // Sets the point count and the length separately, so the two can disagree in a way that a
    // drawn line seldom would.
    auto give = [](game::Player& p, int points, float length) {
        p.line->SetPositionCount(points);
        p.lengthLine = length;
    };
    give(character(0), 30, 3);
    give(character(1), 12, 5);
    // The second line has fewer points, 12 against 30, so its length 5 is returned although the
    // first line's 3 is smaller.
    EXPECT_EQ(level().FindMinDistance(), 5);
    give(character(0), 12, 4);  // a tie goes to the first
    EXPECT_EQ(level().FindMinDistance(), 4);
}

TEST_F(GameManagerTest, ReplayedLevelIsLabelledAndLeavesProgressAlone) {
    // The player has reached level 5 but picks level 3, so the level on screen and the saved
    // progress differ from the start.
    Boot(5, 0, 3);
    EXPECT_EQ(level().id, 3);
    EXPECT_EQ(level().txtLevel->text, "Level 3");
    EXPECT_TRUE(level().listLevels[2]->activeSelf());
    EXPECT_EQ(Logged("level_start_03"), 1u);
    PlaySolution();
    ASSERT_TRUE(h.RunUntil([&] { return level().isWin; }, 8));
    // Longer than the one second that levels outside the slower group wait for the victory popup.
    h.RunFor(1.5);
    EXPECT_TRUE(VictoryOpen());
    EXPECT_EQ(Event("draw_lose"), nullptr);
    EXPECT_EQ(game::DataManager::Instance->playerData.level, 5);
    game::PlayerData saved;
    ASSERT_TRUE(game::FromJson(h.settings.GetString(game::PlayerPrefManager::PlayerData), saved));
    // The stored record is checked as well as the live one, so a win on a replay that wrote level
    // 4 over the 5 would be caught.
    EXPECT_EQ(saved.level, 5);
}

}  // namespace
