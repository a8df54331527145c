// The tab bar: tweened switches, the immediate building state after a win, and what a running
// tutorial holds back.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/home/menu_links.h"
#include "game/home/tut_menu_manager.h"
#include "tests/game/home/menu_fixture.h"

namespace {

using engine::Vec2;
using hometest::MenuSave;
using hometest::MenuTest;

// Helpers that compare an icon with its two resting looks. A selected icon sits at y -90 with
// scale 1.1 and the bright sprite; a dimmed one sits 30 units lower with scale 0.7 and the normal
// sprite.
class TabControlTest : public MenuTest {
  protected:
    static float ScaleOf(engine::GameObject* icon) { return icon->transform.localScale.x; }
    static std::string SpriteOf(engine::GameObject* icon) {
        return icon->GetComponent<engine::Image>()->sprite;
    }
    static float RootScale() { return Map().chapterRoot->transform.localScale.x; }
    // Allows a small error on each axis, as the position may be the end of a tween.
    static void ExpectAt(engine::GameObject* icon, Vec2 at) {
        EXPECT_NEAR(Anchored(icon).x, at.x, 1e-3f);
        EXPECT_NEAR(Anchored(icon).y, at.y, 1e-3f);
    }
    void ExpectSelected(engine::GameObject* icon, Vec2 at) {
        ExpectAt(icon, at);
        EXPECT_NEAR(ScaleOf(icon), 1.1f, 1e-4f);
        EXPECT_EQ(SpriteOf(icon), "tab_high");
    }
    void ExpectDimmed(engine::GameObject* icon, Vec2 at) {
        ExpectAt(icon, at);
        EXPECT_NEAR(ScaleOf(icon), 0.7f, 1e-4f);
        EXPECT_EQ(SpriteOf(icon), "tab_normal");
    }
};

TEST_F(TabControlTest, SwitchesTweenTheIconsOverTheirTimeAndShowTheirPages) {
    OpenMenu();
    h.RunFor(1.2);
    Tap(kIconCollection);
    EXPECT_EQ(Tabs().count, 1);
    EXPECT_TRUE(Shown("MenuCanvas/TabRight"));
    // The map page is hidden by scaling it to 0, not by deactivating it. The building tab uses the
    // same page and scales it back to 1.
    EXPECT_EQ(Map().gameObject()->transform.localScale.x, 0);
    h.RunFor(0.1);  // half way
    // Bounds strictly between the two resting looks prove that the icon is moving and did not
    // jump.
    const float mid = ScaleOf(Tabs().iconRight);
    EXPECT_GT(mid, 0.75f);
    EXPECT_LT(mid, 1.1f);
    EXPECT_GT(Anchored(Tabs().iconRight).y, -120);
    EXPECT_LT(Anchored(Tabs().iconRight).y, -90);
    h.RunFor(0.1 + 0.2);  // the move, then the pulse back to the selected scale
    ExpectSelected(Tabs().iconRight, {-340, -90});
    ExpectDimmed(Tabs().iconMain, {0, -120});
    ExpectDimmed(Tabs().iconLeft, {340, -120});

    Tap(kIconBuilding);
    EXPECT_EQ(Tabs().count, 2);
    EXPECT_FALSE(Shown("MenuCanvas/TabRight"));
    EXPECT_EQ(Map().gameObject()->transform.localScale.x, 1);
    EXPECT_FALSE(Shown(kPlay));  // the home controls go while zoomed in
    h.RunFor(0.3);
    EXPECT_NEAR(RootScale(), 0.8f, 1e-5f);
    // Compared exactly, so the zoom must finish on its target values, not just close to them.
    EXPECT_EQ(Map().chapterRoot->transform.localPosition, (engine::Vec3{15, -85, 0}));
    h.RunFor(0.2);
    ExpectSelected(Tabs().iconLeft, {340, -90});
    ExpectDimmed(Tabs().iconRight, {-340, -120});

    Tap(kIconMain);
    EXPECT_EQ(Tabs().count, 0);
    h.RunFor(0.25);
    // Half way through the zoom out the scale is still above its end value of 0.6, and the play
    // button stays hidden until the zoom is over.
    EXPECT_GT(RootScale(), 0.6f);  // the zoom out takes 0.5 s
    EXPECT_FALSE(Shown(kPlay));
    h.RunFor(0.3);
    EXPECT_NEAR(RootScale(), 0.6f, 1e-5f);
    EXPECT_EQ(Map().chapterRoot->transform.localPosition, (engine::Vec3{8, -91, 0}));
    EXPECT_TRUE(Shown(kPlay));
    ExpectSelected(Tabs().iconMain, {0, -90});

    // The tabs are 0 for main, 1 for collection and 2 for building. Any other index must leave
    // both the count and the icons as they were.
    Tabs().SwitchTab(3);  // no such tab
    h.RunFor(0.5);
    EXPECT_EQ(Tabs().count, 0);
    ExpectSelected(Tabs().iconMain, {0, -90});
}

TEST_F(TabControlTest, AfterAWinTheMenuOpensOnTheBuildingTabAtOnce) {
    OpenMenu({.level = 5, .isWin = true});
    // OpenMenu has already run one frame, and the switch comes on the next.
    EXPECT_EQ(Tabs().count, 0);  // the first frame waits a frame
    h.RunFrames(1);
    EXPECT_EQ(Tabs().count, 2);
    // One frame is too short for any tween, so finding the icons and the map at their final values
    // shows that they were set directly.
    ExpectSelected(Tabs().iconLeft, {340, -90});
    ExpectDimmed(Tabs().iconMain, {0, -120});
    ExpectDimmed(Tabs().iconRight, {-340, -120});
    EXPECT_EQ(RootScale(), 0.8f);
    ExpectAt(Map().chapterRoot, {15, -85});
    EXPECT_FALSE(Shown(kPlay));
}

TEST_F(TabControlTest, WhileATutorialRunsTheCollectionTabOnlyCounts) {
    OpenMenu();
    // Set after the menu opens, because the instance belongs to the menu's scene.
    game::TutMenuManager::Instance->isTutRunning = true;
    h.RunFor(1.2);
    Tap(kIconCollection);
    // The count follows the tap even though the page and icons do not, so during a tutorial it can
    // differ from the tab on show.
    EXPECT_EQ(Tabs().count, 1);
    h.RunFor(0.5);
    EXPECT_FALSE(Shown("MenuCanvas/TabRight"));
    ExpectSelected(Tabs().iconMain, {0, -90});
    ExpectDimmed(Tabs().iconRight, {-340, -120});

    // At the building tutorial's last steps the building tab stays shut.
    game::MenuLinks::isTutBuildDone = [] { return true; };
    Tap(kIconBuilding);
    EXPECT_EQ(Tabs().count, 2);
    h.RunFor(0.5);
    // The map keeps the main tab's zoom of 0.6; an opened building tab would have brought it to
    // 0.8 by now.
    EXPECT_NEAR(RootScale(), 0.6f, 1e-5f);
    ExpectDimmed(Tabs().iconLeft, {340, -120});
}

}  // namespace
