// The menu's building tutorial, from the first menu visit after the intro to the play button.
#include "tests/game/home/building_fixture.h"

namespace hometest {
namespace {

class TutMenuTest : public BuildingTest {
  protected:
    // A new player's first menu visit: the intro plays, then the tutorial starts.
    void OpenFirstVisit() {
        MenuSave save;
        save.level = 4;
        save.gold = 300;
        save.firstOpen = 0;
        OpenMenu(save);
        ASSERT_TRUE(h.RunUntil([] { return Shown("TutCanvas/TutItemBuild"); }, 15));
    }
    static game::TutMenuManager& Tut() { return *game::TutMenuManager::Instance; }
    static int Lifted(const std::string& path) {
        auto* canvas = Find(path)->GetComponent<engine::Canvas>();
        return canvas ? canvas->sortingOrder : -1;
    }
    static constexpr const char* kOverlays[] = {"TutItemBuild",     "TutItemBuy",
                                                "TutItemBulding",   "TutItemBuild2",
                                                "TutItemBuildDone", "TutPlay"};
    // The one overlay shown, or "" with none, or "many".
    static std::string OverlayShown() {
        std::string shown;
        for (const char* name : kOverlays)
            if (Shown(std::string("TutCanvas/") + name)) shown = shown.empty() ? name : "many";
        return shown;
    }
};

TEST_F(TutMenuTest, WalksFromTheBuildingTapThroughBothBuildsHomeAndPlay) {
    OpenFirstVisit();
    EXPECT_TRUE(Tut().isTutRunning);
    EXPECT_FALSE(ChooserOpen());
    EXPECT_EQ(Lifted(BuildingPath(0)), -1);
    h.RunFor(1.6);
    EXPECT_EQ(Lifted(BuildingPath(0)), game::TutMenuManager::kLifted);
    // The dimming takes a tap anywhere else.
    Tap(kIconCollection);
    EXPECT_EQ(OverlayShown(), "TutItemBuild");

    Tap(BuildingPath(0));
    EXPECT_EQ(Logged("step_2"), 1u);
    EXPECT_TRUE(Shown("DontClick"));
    h.RunFor(1.05);
    EXPECT_EQ(OverlayShown(), "TutItemBuy");
    EXPECT_FALSE(Shown("DontClick"));
    EXPECT_EQ(Lifted(kBuy), game::TutMenuManager::kLifted);

    Tap(kBuy);
    EXPECT_EQ(OverlayShown(), "TutItemBulding");
    EXPECT_TRUE(Map().barUI->activeSelf());
    // The second-variant hint comes when the hammering ends, before the star is counted.
    h.RunFor(1.7);
    EXPECT_EQ(OverlayShown(), "TutItemBuild2");
    EXPECT_FALSE(Shown("DontClick"));
    h.RunFor(3);
    EXPECT_FALSE(ChooserOpen());  // not reopened by itself during the tutorial
    EXPECT_EQ(Data().listChapterData[0].star, 1);

    Tap(BuildingPath(0));
    h.RunFor(0.5);
    EXPECT_EQ(OverlayShown(), "TutItemBuy");
    EXPECT_TRUE(Tut().isBuy2);
    Tap(kBuy);
    EXPECT_EQ(OverlayShown(), "");
    h.RunFor(1.9);
    EXPECT_EQ(OverlayShown(), "");
    h.RunFor(0.2);
    EXPECT_EQ(OverlayShown(), "TutItemBuildDone");
    EXPECT_TRUE(Tut().isTutBuildDone());
    EXPECT_EQ(Stored(game::PlayerPrefManager::TutMenu), 0);

    h.RunFor(2);  // the build has landed
    Tap(kIconMain);
    EXPECT_EQ(Stored(game::PlayerPrefManager::TutMenu), 1);
    EXPECT_TRUE(Tut().isPlay);
    h.RunFor(1.4);
    EXPECT_EQ(OverlayShown(), "TutPlay");
    EXPECT_TRUE(Tut().isTutRunning);
    EXPECT_EQ(Orders(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(Data().listChapterData[0].star, 2);

    const int loads = h.runtime().sceneLoadCount();
    Tap(kPlay);
    EXPECT_FALSE(Tut().isPlay);
    h.RunFor(1.2);
    EXPECT_EQ(h.runtime().sceneLoadCount(), loads + 1);
}

TEST_F(TutMenuTest, AMenuOpenedAgainInTheMiddleDoesNotRestartIt) {
    OpenFirstVisit();
    h.RunFor(1.6);
    Tap(BuildingPath(0));
    h.RunFor(1.05);
    Tap(kBuy);
    h.RunFor(5);
    ASSERT_EQ(Orders(0), std::vector<int>{0});

    Reopen();
    h.RunFor(10);
    EXPECT_EQ(OverlayShown(), "");
    EXPECT_FALSE(Tut().isTutRunning);
    EXPECT_EQ(Stored(game::PlayerPrefManager::TutMenu), 0);
    // Building goes on as usual, and the first build is still there.
    EXPECT_EQ(DoneSprite(0), "building_c0_i0_v0");
    Tut().ShowTutItemBuild();  // the intro alone starts it; asked directly it still would
    EXPECT_EQ(OverlayShown(), "TutItemBuild");
}

TEST_F(TutMenuTest, OnceCompleteItNeverShowsAgain) {
    MenuSave save;
    save.level = 6;
    OpenMenu(save);
    h.settings.SetInt(game::PlayerPrefManager::TutMenu, 1);
    Tut().ShowTutItemBuild();
    h.RunFor(2);
    EXPECT_EQ(OverlayShown(), "");
    EXPECT_FALSE(Tut().isTutRunning);
}

TEST_F(TutMenuTest, TheBuildingSuggestionWaitsForTheFourthVisitAndSomethingToBuild) {
    MenuSave save = {};
    save.level = 9;
    save.gold = 500;
    OpenMenu(save);
    h.settings.SetInt(game::PlayerPrefManager::TutMenu, 1);
    for (int visit = 1; visit <= 4; ++visit) {
        Reopen();
        Tut().StartRoutine(Tut().SuggestBuilding());
        h.RunFor(3);
        EXPECT_EQ(Shown("TutCanvas/TutIconBuild"), visit == 4) << visit;
    }
    EXPECT_TRUE(Menu().isEffectDone);
    Tap(kIconBuilding);
    EXPECT_FALSE(Shown("TutCanvas/TutIconBuild"));
    EXPECT_EQ(Stored(game::PlayerPrefManager::SuggestBuilding), 1);
    EXPECT_FALSE(Menu().isEffectDone);
}

}  // namespace
}  // namespace hometest
