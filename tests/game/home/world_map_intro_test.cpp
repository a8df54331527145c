// The world-map intro of the first open: once per installation, the starting gold only where the
// remote configuration has been taken up.
#include "game/home/world_map_intro.h"

#include <gtest/gtest.h>

#include "engine/render/skeleton_animation.h"
#include "tests/game/home/menu_fixture.h"

namespace {

using hometest::MenuSave;
using hometest::MenuTest;

class WorldMapIntroTest : public MenuTest {
  protected:
    static game::WorldMapIntro& Intro() {
        return *Menu().introWorldMap->GetComponent<game::WorldMapIntro>();
    }
    std::vector<std::int64_t> OptionLogicTypes() const {
        std::vector<std::int64_t> out;
        for (const auto& e : h.fakes.analytics->events)
            if (e.name == "event_option_logic")
                if (auto type = e.Int("type")) out.push_back(*type);
        return out;
    }
};

struct IntroCase {
    int optionLogic;
    float goldAfter;
};

class IntroGoldTest : public WorldMapIntroTest, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroGoldTest, PlaysOnceStoresTheFirstOpenAndPaysOnlyWithTheRemoteLogic) {
    OpenMenu({.level = 4, .gold = 300, .firstOpen = 0, .optionLogic = GetParam().optionLogic});
    ASSERT_TRUE(Menu().introWorldMap->activeSelf());
    h.RunFor(0.55);
    EXPECT_EQ(Intro().animEarth->CurrentAnimation(0), "idle2");
    h.RunFor(1.5 + 0.7);
    EXPECT_NEAR(Intro().animEarth->transform().localScale.x, 65, 1e-3);
    // Regression: the globe drawn 65 times its size stalled the software renderer; past the
    // screen it gives way to the land.
    EXPECT_FALSE(Shown("IntroWorldMap/AnimEarth/Globe"));
    EXPECT_TRUE(Shown("IntroWorldMap/Backdrop/Land"));
    h.RunFor(3.4);
    EXPECT_TRUE(Intro().animCloud->gameObject()->activeSelf());
    EXPECT_EQ(Intro().animCloud->CurrentAnimation(0), "intro");
    EXPECT_EQ(Intro().animCloud->sortingOrder, 43);
    EXPECT_FALSE(Intro().animEarth->gameObject()->activeSelf());
    EXPECT_EQ(Stored(game::PlayerPrefManager::First_Open), 0);
    h.RunFor(1.3);
    EXPECT_EQ(Stored(game::PlayerPrefManager::First_Open), 1);
    EXPECT_TRUE(Intro().done());
    EXPECT_EQ(Menu().introWorldMap->transform.localScale.x, 0);
    EXPECT_EQ(Data().playerData.gold, GetParam().goldAfter);
    EXPECT_EQ(SavedGold(), GetParam().goldAfter);
    EXPECT_EQ(OptionLogicTypes(), (std::vector<std::int64_t>{GetParam().optionLogic}));
    // The map zooms in on the building chapter for the tutorial.
    h.RunFor(0.4);
    EXPECT_NEAR(Map().chapterRoot->transform.localScale.x, 0.8f, 1e-5f);
    EXPECT_EQ(Tabs().count, 2);  // no tutorial in this build: the building tab shows selected
    EXPECT_NEAR(Tabs().iconLeft->transform.localScale.x, 1.1f, 1e-4f);

    Reopen();
    EXPECT_FALSE(Menu().introWorldMap->activeSelf());
    h.RunFor(8);
    EXPECT_EQ(Data().playerData.gold, GetParam().goldAfter);
    EXPECT_EQ(OptionLogicTypes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(OptionLogic, IntroGoldTest,
                         ::testing::Values(IntroCase{1, 500}, IntroCase{0, 300}));

}  // namespace
