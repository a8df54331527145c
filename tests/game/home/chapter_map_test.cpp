// The chapter map: where the chapters stand, paging and stepping back, the after-win effects
// and the chapter-unlock celebration.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/home/menu_content.h"
#include "game/services/remote_config_manager.h"
#include "tests/game/home/menu_fixture.h"

namespace {

using hometest::MenuSave;
using hometest::MenuTest;

class ChapterMapTest : public MenuTest {
  protected:
    static float X(int chapter) { return Map().listChapter.at(chapter)->transform.localPosition.x; }
    static bool Reached(int chapter) {
        return Map().listChapter.at(chapter)->children()[1]->activeSelf() &&
               !Map().listChapter.at(chapter)->children()[0]->activeSelf();
    }
    static engine::Color Colour(int chapter) {
        return game::CurrentMenuContent().chapters.at(chapter).color;
    }
    static bool Blocked() { return Menu().dontClick->activeInHierarchy(); }
};

TEST_F(ChapterMapTest, AtStartTheBuildingChapterIsShownWithItsStars) {
    OpenMenu({.chapterBuilding = 2, .chapterStars = {10, 10, 4}});
    EXPECT_EQ(Map().Id, 2);
    EXPECT_EQ(X(0), -1800);
    EXPECT_EQ(X(1), -1800);
    EXPECT_EQ(X(2), 0);
    EXPECT_EQ(X(3), 1800);
    EXPECT_TRUE(Reached(0) && Reached(1) && Reached(2));
    EXPECT_FALSE(Reached(3));
    EXPECT_EQ(Map().bgItem->color, Colour(2));
    EXPECT_EQ(Map().txtStars->text, "4/10");
    EXPECT_FLOAT_EQ(Map().process->fillAmount, 0.4f);
    EXPECT_EQ(Map().txtNameChap->text, Data().listChapterData[2].name);
}

TEST_F(ChapterMapTest, AtStartWithChapterZeroNothingMoves) {
    OpenMenu();
    EXPECT_EQ(X(0), 0);
    for (int c = 1; c < 4; ++c) EXPECT_EQ(X(c), 1800);
    EXPECT_TRUE(Reached(0));
    EXPECT_FALSE(Reached(1));
    EXPECT_EQ(Map().bgItem->color, Colour(0));
    EXPECT_FALSE(Shown("MenuCanvas/TabMain/ButtonLeft"));
}

TEST_F(ChapterMapTest, ArrowsPageBehindTheSheetsAndHomeStepsBackToTheBuildingChapter) {
    OpenMenu({.chapterBuilding = 1});
    h.RunFor(1);
    Tap(kIconBuilding);
    h.RunFor(0.35);
    ASSERT_TRUE(Shown("MenuCanvas/TabMain/ButtonRight"));
    ASSERT_TRUE(Shown("MenuCanvas/TabMain/ButtonLeft"));
    Tap("MenuCanvas/TabMain/ButtonRight");
    EXPECT_EQ(Map().Id, 2);                 // at the tap
    Tap("MenuCanvas/TabMain/ButtonRight");  // ignored during the turn
    h.RunFor(0.5);
    EXPECT_EQ(Map().bgItem->color, Colour(2));
    EXPECT_EQ(X(1), -1800);
    h.RunFor(0.5);
    EXPECT_EQ(X(2), 0);
    EXPECT_EQ(Map().Id, 2);
    EXPECT_EQ(Map().bgRotateRight->transform().localRotationZ, 30);
    Tap("MenuCanvas/TabMain/ButtonRight");
    h.RunFor(1.1);
    EXPECT_EQ(Map().Id, 3);
    EXPECT_EQ(X(3), 0);
    EXPECT_FALSE(Shown("MenuCanvas/TabMain/ButtonRight"));  // the last chapter

    // Home pages back two 0.2 s steps to the building chapter.
    Tap(kIconMain);
    h.RunFor(0.2);
    EXPECT_EQ(Map().Id, 2);
    h.RunFor(0.2);
    EXPECT_EQ(Map().Id, 1);
    h.RunFor(0.2);
    EXPECT_EQ(X(1), 0);
    EXPECT_EQ(X(2), 1800);
    EXPECT_EQ(X(3), 1800);
    EXPECT_EQ(Map().bgItem->color, Colour(1));
    EXPECT_EQ(Map().txtNameChap->text, Data().listChapterData[1].name);
}

// Home steps on three chapters to the building chapter (0.8 s); the building tab's arrows show
// 0.3 s after its zoom-in, while the steps still run. An arrow tapped then waits for every
// picture to come to rest: it neither sends a picture the other way mid-step nor leaves two
// pictures on screen.
TEST_F(ChapterMapTest, ArrowsTappedDuringAStepBackLeaveNoPictureMidMove) {
    const std::string left = "MenuCanvas/TabMain/ButtonLeft";
    OpenMenu({.chapterBuilding = 3});
    h.RunFor(1);
    Tap(kIconBuilding);
    h.RunFor(0.35);
    for (int i = 0; i < 3; ++i) {
        Tap(left);
        h.RunFor(1.1);
    }
    ASSERT_EQ(Map().Id, 0);
    ASSERT_EQ(X(0), 0);
    Tap(kIconMain);
    Tap(kIconBuilding);
    h.RunFor(0.32);
    ASSERT_TRUE(Shown(left));
    ASSERT_LT(Map().Id, 3) << "the steps should still run";
    Tap(left);
    h.RunFor(2);

    EXPECT_EQ(Map().Id, 3);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(X(c), c == 3 ? 0 : -1800) << "chapter " << c;
    EXPECT_EQ(Map().bgItem->color, Colour(3));

    // At rest, the arrows page again.
    Tap(left);
    h.RunFor(1.1);
    EXPECT_EQ(Map().Id, 2);
    EXPECT_EQ(X(2), 0);
    EXPECT_EQ(X(3), 1800);
}

struct HomeMidTurn {
    int building;
    const char* arrow;
    double homeAfter;  // seconds from the arrow's tap to the home tab's
};

void PrintTo(const HomeMidTurn& c, std::ostream* os) {
    *os << c.arrow << " from building chapter " << c.building << ", home " << c.homeAfter
        << " s later";
}

class HomeMidTurnTest : public ChapterMapTest, public ::testing::WithParamInterface<HomeMidTurn> {};

// Home tapped while an arrow's page turn (0.5 s, then the arriving picture's 0.5 s spring) is
// still under way: the step back to the building chapter takes over from it, and every picture
// ends at rest in its place, the building chapter's on screen.
TEST_P(HomeMidTurnTest, EveryPictureEndsAtRestAroundTheBuildingChapter) {
    const HomeMidTurn& c = GetParam();
    OpenMenu({.chapterBuilding = c.building});
    h.RunFor(1);
    Tap(kIconBuilding);
    h.RunFor(0.35);
    Tap(std::string("MenuCanvas/TabMain/") + c.arrow);
    h.RunFor(c.homeAfter);
    Tap(kIconMain);
    h.RunFor(3);

    EXPECT_EQ(Map().Id, c.building);
    for (int k = 0; k < Map().chapterCount(); ++k) {
        EXPECT_FALSE(engine::Tween::IsTweening(Map().listChapter[k])) << "chapter " << k;
        EXPECT_EQ(X(k), k < c.building ? -1800 : k == c.building ? 0 : 1800) << "chapter " << k;
    }
    EXPECT_EQ(Map().bgItem->color, Colour(c.building));
    EXPECT_EQ(Map().bgRotateRight->transform().localRotationZ, 30);
    EXPECT_EQ(Map().bgRotateLeft->transform().localRotationZ, -30);
    EXPECT_EQ(Map().txtNameChap->text, Data().listChapterData[c.building].name);

    // At rest, the arrows page again.
    Tap(kIconBuilding);
    h.RunFor(0.35);
    Tap("MenuCanvas/TabMain/ButtonRight");
    h.RunFor(1.1);
    EXPECT_EQ(Map().Id, c.building + 1);
    EXPECT_EQ(X(c.building + 1), 0);
    EXPECT_EQ(X(c.building), -1800);
}

INSTANTIATE_TEST_SUITE_P(
    ArrowThenHome, HomeMidTurnTest,
    ::testing::Values(HomeMidTurn{1, "ButtonRight", 0.25}, HomeMidTurn{1, "ButtonRight", 0.45},
                      HomeMidTurn{1, "ButtonRight", 0.7}, HomeMidTurn{0, "ButtonRight", 0.3},
                      HomeMidTurn{1, "ButtonLeft", 0.25}, HomeMidTurn{1, "ButtonLeft", 0.45},
                      HomeMidTurn{2, "ButtonLeft", 0.7}));

TEST_F(ChapterMapTest, ArrowLeftChangesTheChapterWhenItsTurnEnds) {
    OpenMenu({.chapterBuilding = 2});
    h.RunFor(1);
    Tap(kIconBuilding);
    h.RunFor(0.35);
    Tap("MenuCanvas/TabMain/ButtonLeft");
    EXPECT_EQ(Map().Id, 2);
    h.RunFor(0.5);
    EXPECT_EQ(Map().Id, 1);
    EXPECT_EQ(Map().bgItem->color, Colour(1));
    h.RunFor(0.5);
    EXPECT_EQ(X(1), 0);
    EXPECT_EQ(X(2), 1800);
    EXPECT_EQ(Map().bgRotateLeft->transform().localRotationZ, -30);
}

TEST_F(ChapterMapTest, AfterAWinTheMenuWaitsForTheIntroThenHoldsTheScreenForThreeAndAHalfSeconds) {
    OpenMenu({.level = 7, .firstOpen = 0, .isWin = true, .chapterLevels = {5}});
    h.RunFor(1);
    EXPECT_FALSE(Map().isAfterWin);  // the intro plays first
    h.RunUntil([] { return Map().isAfterWin; }, 10);
    EXPECT_EQ(Stored(game::PlayerPrefManager::First_Open), 1);
    EXPECT_TRUE(Blocked());
    h.RunFor(3.4);
    EXPECT_TRUE(game::DataManager::isWin);
    EXPECT_EQ(Stored(game::PlayerPrefManager::ChapterUnlock), 0);
    h.RunFor(0.1);
    EXPECT_FALSE(game::DataManager::isWin);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Stored(game::PlayerPrefManager::ChapterUnlock), 1);    // follows level 7
    EXPECT_EQ(Stored(game::PlayerPrefManager::ChapterBuilding), 0);  // chapter 0 not done
}

class WinGoldTest : public ChapterMapTest, public ::testing::WithParamInterface<int> {};

// Regression: on the first open after a win the intro and the after-win effects both counted the
// win's gold up, so the counter ended 100 above the balance.
TEST_P(WinGoldTest, TheWonGoldIsCountedUpOnceAndEndsOnTheSavedBalance) {
    OpenMenu({.level = 5, .gold = 400, .firstOpen = GetParam(), .isWin = true});
    EXPECT_EQ(TextOf("MenuCanvas/ButtonGold/TxtGold"), "300");
    h.RunFor(12);
    EXPECT_FALSE(game::DataManager::isWin);
    EXPECT_EQ(TextOf("MenuCanvas/ButtonGold/TxtGold"), "400");
    EXPECT_EQ(SavedGold(), 400);
}

INSTANTIATE_TEST_SUITE_P(FirstOpen, WinGoldTest, ::testing::Values(0, 1));

TEST_F(ChapterMapTest, TheHandShowsAtLevelTwoThreeSecondsAfterTheWinEffects) {
    OpenMenu({.level = 2, .isWin = true});
    h.RunFor(3.5 + 2.9);
    EXPECT_FALSE(Menu().hand->activeSelf());
    h.RunFor(0.2);
    EXPECT_TRUE(Menu().hand->activeSelf());
}

TEST_F(ChapterMapTest, AChapterPlayedThroughOpensTheNextForBuildingWithItsCelebration) {
    OpenMenu({.level = 7, .isWin = true, .chapterLevels = {6}});
    h.RunFor(3.4);
    EXPECT_FALSE(Map().isUnlockChaping);
    ASSERT_TRUE(h.RunUntil([] { return Map().isUnlockChaping; }, 0.2));
    EXPECT_EQ(Stored(game::PlayerPrefManager::ChapterBuilding), 0);
    EXPECT_FALSE(Blocked());
    h.RunFor(0.5);
    EXPECT_EQ(Stored(game::PlayerPrefManager::ChapterBuilding), 1);
    EXPECT_EQ(Map().Id, 1);
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(Map().barUI->activeSelf());
    EXPECT_FALSE(Map().tabBar->activeSelf());
    EXPECT_TRUE(Map().firework->activeSelf());
    EXPECT_TRUE(Map().light->activeSelf());
    h.RunFor(4.9);
    EXPECT_FALSE(Map().btnNextChap->activeSelf());
    h.RunFor(0.1);
    EXPECT_TRUE(Map().btnNextChap->activeSelf());
    EXPECT_FALSE(Blocked());

    Tap("MenuCanvas/TabMain/ButtonNextChap");
    EXPECT_FALSE(Map().firework->activeSelf());
    h.RunFor(1.0);
    EXPECT_EQ(X(1), 0);
    EXPECT_EQ(X(0), -1800);
    h.RunFor(0.55);
    EXPECT_TRUE(Reached(1));
    EXPECT_FALSE(Map().isUnlockChaping);
    EXPECT_TRUE(Map().barUI->activeSelf());
    EXPECT_TRUE(Map().tabBar->activeSelf());
    EXPECT_EQ(Map().bgItem->color, Colour(1));
    EXPECT_EQ(Map().txtNameChap->text, Data().listChapterData[1].name);
    EXPECT_EQ(Stored(game::PlayerPrefManager::ChapterUnlock), 1);

    // The next menu opens on chapter 1 and does not celebrate chapter 0 again.
    game::DataManager::isWin = true;
    Reopen();
    h.RunFor(4.5);
    EXPECT_EQ(Stored(game::PlayerPrefManager::ChapterBuilding), 1);
    EXPECT_FALSE(Map().isUnlockChaping);
    EXPECT_EQ(X(1), 0);
}

TEST_F(ChapterMapTest, AGoldShortageOffersTheStreakOnGoingHomePastLevelSevenOnly) {
    OpenMenu({.level = 9});
    for (int level : {9, 7}) {
        SCOPED_TRACE(level);
        Data().playerData.level = level;
        Reopen();
        h.RunFor(1);
        h.fakes.analytics->events.clear();
        game::DataManager::isNotGold = true;
        Tap(kIconMain);
        h.RunFor(0.95);  // the zoom out, then half a second more
        EXPECT_TRUE(game::DataManager::isNotGold);
        h.RunFor(0.1);
        EXPECT_FALSE(game::DataManager::isNotGold);
        EXPECT_EQ(h.fakes.analytics->Count("reward_streal"), level > 7 ? 1u : 0u);
    }
}

}  // namespace
