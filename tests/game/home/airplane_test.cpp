// The plane over the menu: when its flights start, how they grow rarer, and that the menu
// tutorial grounds it; then the plane the menu scene places in its sky.
#include "game/home/airplane.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/home/menu_content.h"
#include "game/home/tut_menu_manager.h"
#include "tests/game/home/menu_fixture.h"
#include "tests/support/harness.h"

namespace {

using engine::Vec3;

class AirplaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.Boot()) << h.error();
        engine::GameObject* sky = engine::GameObject::Create("Sky");
        engine::DontDestroyOnLoad(sky);  // whatever scene the boot goes on to
        engine::GameObject* obj = engine::GameObject::Create("Plane", sky);
        obj->transform.localPosition = {-4, 3, 0};
        plane = sky->AddComponent<game::Airplane>();
        plane->airplane = obj;
        plane->valueMove = {4, 3, 0};
        // The shortest wait each time, and a record of the range asked.
        plane->randomRange = [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            return lo;
        };
    }
    Vec3 At() const { return plane->airplane->transform.localPosition; }

    testsupport::Harness h;
    game::Airplane* plane = nullptr;
    std::vector<std::pair<int, int>> asked;
};

TEST_F(AirplaneTest, FliesAfterSevenSecondsThenLessOften) {
    h.RunFor(6.9);
    EXPECT_EQ(At(), (Vec3{-4, 3, 0}));
    h.RunFor(0.35);  // 2 s + 5 s, then a quarter of a second into its 0.5 s crossing
    EXPECT_GT(At().x, -4);
    EXPECT_LT(At().x, 4);
    h.RunFor(0.3);  // landed: back at its start for the next flight
    EXPECT_EQ(At(), (Vec3{-4, 3, 0}));
    EXPECT_EQ(plane->count, 2);
    h.RunFor(11.8);  // the next waits 2 s + 10 s
    EXPECT_EQ(At(), (Vec3{-4, 3, 0}));
    h.RunFor(0.35);
    EXPECT_GT(At().x, -4);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{5, 10}, {10, 20}}));
}

TEST_F(AirplaneTest, TheMenuTutorialGroundsIt) {
    plane->isTutRunning = [] { return true; };
    h.RunFor(30);
    EXPECT_EQ(At(), (Vec3{-4, 3, 0}));
    EXPECT_TRUE(asked.empty());
}

TEST_F(AirplaneTest, ItsOwnRandomWaitsStayInRange) {
    plane->randomRange = nullptr;
    h.RunFor(7);
    EXPECT_EQ(At(), (Vec3{-4, 3, 0})) << "flew before 2 s + 5 s";
    ASSERT_TRUE(h.RunUntil([&] { return At().x > -4; }, 4.1)) << "not flying by 2 s + 9 s";
}

// The menu scene's plane, flown as the menu content routes it.
class MenuPlaneTest : public hometest::MenuTest {
  protected:
    static engine::GameObject* PlaneObject() { return Find("Airplane"); }
    static game::Airplane& Plane() { return *PlaneObject()->GetComponent<game::Airplane>(); }
    static const game::MenuAirplane& Route() { return *game::CurrentMenuContent().airplane; }
    static Vec3 At() { return PlaneObject()->transform.localPosition; }
    static Vec3 From() { return {Route().from.x, Route().from.y, 0}; }
    static bool OnItsWay() {
        const float x = At().x;
        return x < Route().from.x && x > Route().to.x && At().y == Route().from.y;
    }
    // Every wait the shortest (or the longest) of its range, and a record of the ranges asked.
    void Waits(bool longest) {
        Plane().randomRange = [this, longest](int lo, int hi) {
            asked.emplace_back(lo, hi);
            return longest ? hi - 1 : lo;
        };
    }
    std::vector<std::pair<int, int>> asked;
};

class MenuPlaneTimesTest : public MenuPlaneTest, public ::testing::WithParamInterface<bool> {};

// The first flight starts 7 to 11 s after the menu opens (2 s, then 5 to 9), the second 12 to
// 21 s after the first has landed (2 s, then 10 to 19); each crossing takes the route's time.
TEST_P(MenuPlaneTimesTest, CrossesTheSkyLessOftenEachTime) {
    const bool longest = GetParam();
    OpenMenu();
    Waits(longest);
    const double first = longest ? 11 : 7, second = longest ? 21 : 12;
    const double crossing = Route().seconds;
    ASSERT_GT(crossing, 0.2);

    h.RunFor(first - 0.05);
    EXPECT_EQ(At(), From());
    h.RunFor(0.1);
    EXPECT_TRUE(OnItsWay()) << At().x;
    h.RunFor(crossing - 0.1);
    EXPECT_TRUE(OnItsWay()) << "landed early";
    h.RunFor(0.1);
    EXPECT_EQ(At(), From()) << "back at its start once landed";
    EXPECT_EQ(Plane().count, 2);

    h.RunFor(second - 0.1);
    EXPECT_EQ(At(), From());
    h.RunFor(0.1);
    EXPECT_TRUE(OnItsWay()) << At().x;
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{5, 10}, {10, 20}}));
}

INSTANTIATE_TEST_SUITE_P(ShortestAndLongestWaits, MenuPlaneTimesTest, ::testing::Bool());

// It flies in the world, which is drawn under every canvas: behind the bars, the controls and
// the popups. The map's background is the world's sky, so it shows over that, page after page.
TEST_F(MenuPlaneTest, FliesInTheWorldOverTheMapsBackgroundColour) {
    OpenMenu({.chapterBuilding = 2});
    const auto& chapters = game::CurrentMenuContent().chapters;
    EXPECT_EQ(PlaneObject()->transform.parent(), nullptr);
    auto* sprite = PlaneObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, Route().sprite);
    EXPECT_EQ(sprite->flipX, Route().to.x > Route().from.x) << "the art faces left";
    EXPECT_FALSE(Map().bgItem->enabled) << "a drawn background would hide the plane";
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::main()->backgroundColor, chapters[2].color);

    h.RunFor(1);
    Tap(kIconBuilding);
    h.RunFor(0.35);
    Tap("MenuCanvas/TabMain/ButtonLeft");
    h.RunFor(0.5);
    EXPECT_EQ(Map().bgItem->color, chapters[1].color);
    EXPECT_EQ(engine::Camera::main()->backgroundColor, chapters[1].color);
}

// On the first visit the flight due 7 s in goes ahead behind the world-map intro; the next one
// finds the building tutorial running and the plane stays on the ground for the visit.
TEST_F(MenuPlaneTest, TheMenuTutorialGroundsItForTheVisit) {
    OpenMenu({.gold = 300, .firstOpen = 0});
    Waits(false);
    h.RunFor(7.05);
    EXPECT_TRUE(OnItsWay());
    ASSERT_TRUE(h.RunUntil([] { return game::TutMenuManager::Instance->isTutRunning; }, 10));
    h.RunFor(60);
    EXPECT_EQ(At(), From());
    EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
