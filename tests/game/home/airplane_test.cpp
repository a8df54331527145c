// The plane over the menu: when its flights start, how they grow rarer, and that the menu
// tutorial grounds it.
#include "game/home/airplane.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

}  // namespace
