/*
 * Boots the gameplay scene over faked services and checks how the advert service treats a break.
 * One test calls it directly and watches its two callbacks, one plays a level to victory offline
 * and reads the analytics log, and the last loads the scene again to see that a single service
 * survives.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/services/ads_manager.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using game::AdsManager;
using gameplaytest::GameplayTest;

class InterstitialTest : public GameplayTest {
  protected:
    // An event logged without an action gives -1, so it still shows up in the comparison instead
    // of passing for no event.
    std::vector<std::int64_t> InterWinActions() const {
        std::vector<std::int64_t> actions;
        for (const auto& e : h.fakes.analytics->events)
            if (e.name == "event_inter_win") actions.push_back(e.Int("action").value_or(-1));
        return actions;
    }
};

TEST_F(InterstitialTest, BreakGoesOnAtOnceAndNeverReportsAnAdvert) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    ASSERT_NE(AdsManager::Instance, nullptr);
    int done = 0, continued = 0;
    AdsManager::Instance->ShowInterstitialAd([&] { ++done; }, [&] { ++continued; },
                                             "event_inter_win");
    // Checked before any frame has run, so the second callback has to be called from inside
    // ShowInterstitialAd itself.
    EXPECT_EQ(continued, 1);
    h.RunFor(1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(InterWinActions().empty());  // online: nothing missed
}

TEST_F(InterstitialTest, OfflineTheMissedBreakIsLoggedAfterTheVictoryPoint) {
    h.device.SetNetworkReachable(false);
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    Draw(gameplaytest::OneGirlStroke());
    ASSERT_TRUE(h.RunUntil([&] { return VictoryOpen(); }, 5));
    // The whole list is compared, so a swapped order or an extra event fails too.
    EXPECT_EQ(InterWinActions(), (std::vector<std::int64_t>{6, 4}));
}

TEST_F(InterstitialTest, ServiceIsKeptAcrossScenesAndALaterCopyGoes) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    AdsManager* first = AdsManager::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->persistent());
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    h.runtime().RequestScene("Gameplay");
    h.RunFrames(2);
    EXPECT_EQ(AdsManager::Instance, first);
    // Instance alone would not reveal a leftover copy, so the components on the world's root
    // objects are counted as well.
    int services = 0;
    for (engine::GameObject* root : engine::World::Get().roots())
        if (root->GetComponent<AdsManager>()) ++services;
    EXPECT_EQ(services, 1);
}

}  // namespace
