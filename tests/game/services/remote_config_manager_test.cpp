/*
 * Checks the remote configuration manager: its start-up, the values it stores and the analytics
 * events it sends. On start-up it asks for the platform's dependency status, and if that is
 * available it turns analytics collection on, fetches, activates and writes the values to the
 * settings store. The answers come over several frames, so a start-up test prepares the fake
 * server, launches the manager and runs frames before it looks. The store outlives a launch, which
 * lets a test run the manager again on what an earlier run stored. The last test goes through the
 * real boot instead of making the manager itself.
 */
#include "game/services/remote_config_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/boot.h"
#include "game/core/player_pref_manager.h"
#include "game/services/log_event_firebase.h"
#include "game/services/push_offline.h"
#include "tests/game/services/services_fixture.h"

namespace {

using game::PlayerPrefManager;
using game::RemoteConfigManager;
using Strings = std::vector<std::string>;

class RemoteConfigManagerTest : public servicestest::ServicesTest {
  protected:
    // A launch with the manager made as the first scene makes it; its start runs in frame 1.
    RemoteConfigManager* LaunchManager() {
        // Launch replaces the runtime and resets the statics, so a second call in a test acts as a
        // new run and not as a copy of the first manager; the store and the fakes carry over.
        Launch();
        return Create<RemoteConfigManager>("RemoteConfigManager");
    }
    // Long enough for the check, the fetch and the activation to answer.
    void RunStartUp() { Frames(10); }

    void ServeOffline() {
        device.SetNetworkReachable(false);
        fakes.remoteConfig->fetchAnswer = {sdk::FetchStatus::Failure, "offline"};
    }
};

TEST_F(RemoteConfigManagerTest, StartUpFetchesOnceAndStoresTheValuesInOrderWithOptionLogic) {
    fakes.remoteConfig->serverValues = {
        {"StarCollect", "3,4"}, {"InternetOn", "1"}, {"CMPConsentReward", "2"}, {"Other", "9"}};
    RemoteConfigManager* manager = LaunchManager();
    RunStartUp();

    EXPECT_EQ(manager->dependencyStatus, sdk::DependencyStatus::Available);
    EXPECT_EQ(fakes.push->subscriptions, 1);
    EXPECT_EQ(fakes.remoteConfig->dependencyChecks, 1);
    EXPECT_EQ(fakes.analytics->collectionChanges, std::vector<bool>{true});
    // One entry means one fetch, and its lifetime of 0 asks for fresh values rather than cached
    // ones.
    EXPECT_EQ(fakes.remoteConfig->fetchCacheLifetimes, std::vector<std::int64_t>{0});
    EXPECT_EQ(fakes.remoteConfig->activations, 1);
    // OptionLogic does not come from the server: it is written as 1 once a fetch has succeeded,
    // and reads 0 when none has. The server's \"Other\" is not a key the manager knows, so it is
    // left out.
    EXPECT_EQ(store.writes,
              (Strings{"StarCollect", "OptionLogic", "InternetOn", "CMPConsentReward"}));
    EXPECT_EQ(store.GetString(PlayerPrefManager::StarCollect), "3,4");
    EXPECT_EQ(store.GetInt(PlayerPrefManager::OptionLogic), 1);
    EXPECT_EQ(store.GetInt(PlayerPrefManager::InternetOn), 1);
    EXPECT_EQ(store.GetInt(PlayerPrefManager::CMPConsentReward), 2);
    EXPECT_FALSE(store.HasKey("Other"));
    EXPECT_TRUE(fakes.analytics->events.empty());
}

TEST_F(RemoteConfigManagerTest, KeysMissingOnTheServerOverwriteTheStoredValuesWithZeroOrEmpty) {
    store.SetString(PlayerPrefManager::StarCollect, "5,6,7");
    store.SetInt(PlayerPrefManager::InternetOn, 1);
    store.SetInt(PlayerPrefManager::CMPConsentReward, 3);
    fakes.remoteConfig->serverValues = {{"InternetOn", "2"}};
    LaunchManager();
    RunStartUp();
    // An activated fetch replaces what is stored even for keys the server left out: the text 5,6,7
    // becomes empty and the reward 3 becomes 0. A failed fetch, by contrast, leaves the store
    // alone.
    EXPECT_EQ(store.GetString(PlayerPrefManager::StarCollect), "");
    EXPECT_TRUE(store.HasKey(PlayerPrefManager::StarCollect));
    EXPECT_EQ(store.GetInt(PlayerPrefManager::InternetOn), 2);
    EXPECT_EQ(store.GetInt(PlayerPrefManager::CMPConsentReward), 0);
    EXPECT_EQ(store.GetInt(PlayerPrefManager::OptionLogic), 1);
}

TEST_F(RemoteConfigManagerTest, RemoteNumbersAreStoredTruncatedTowardZero) {
    struct Case {
        const char* remote;
        int stored;
    };
    // The fraction is dropped toward zero, so -1.7 gives -1 where rounding down would give -2.
    // Numbers outside the int range stop at its limits, and empty or non-numeric text gives 0.
    for (const Case& c : {Case{"2.9", 2}, Case{"-1.7", -1}, Case{"0.4", 0}, Case{"abc", 0},
                          Case{"1e12", INT_MAX}, Case{"-1e12", INT_MIN}, Case{"", 0}}) {
        fakes.remoteConfig->serverValues = {{"CMPConsentReward", c.remote}};
        LaunchManager();
        RunStartUp();
        EXPECT_EQ(store.GetInt(PlayerPrefManager::CMPConsentReward), c.stored) << c.remote;
    }
}

TEST_F(RemoteConfigManagerTest, OfflineFirstRunStoresNothingAndSendsNothing) {
    ServeOffline();
    fakes.remoteConfig->serverValues = {{"InternetOn", "1"}};
    LaunchManager();
    RunStartUp();
    // The fetch is still tried without a network; it fails, so nothing is activated or written.
    EXPECT_EQ(fakes.remoteConfig->fetchCacheLifetimes.size(), 1u);
    EXPECT_EQ(fakes.remoteConfig->activations, 0);
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(store.GetInt(PlayerPrefManager::OptionLogic), 0);
    EXPECT_TRUE(fakes.analytics->events.empty());
    EXPECT_TRUE(fakes.analytics->userProperties.empty());
}

TEST_F(RemoteConfigManagerTest, FetchThatNeverAnswersOrFailsIsNotRetried) {
    // The request stays open for 120 frames, two seconds at 60 a second, and the manager neither
    // asks again nor writes defaults.
    fakes.remoteConfig->fetchAnswers = false;
    LaunchManager();
    Frames(120);
    EXPECT_EQ(fakes.remoteConfig->fetchCacheLifetimes.size(), 1u);
    EXPECT_EQ(fakes.remoteConfig->activations, 0);
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(RemoteConfigManagerTest, RunWithoutConnectionKeepsTheValuesOfTheLastGoodFetch) {
    fakes.remoteConfig->serverValues = {{"StarCollect", "3,4"}, {"InternetOn", "1"}};
    LaunchManager();
    RunStartUp();
    // Clears the record of writes, not the stored values, so the check below sees the second run
    // alone.
    store.writes.clear();

    ServeOffline();
    LaunchManager();
    RunStartUp();
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(store.GetString(PlayerPrefManager::StarCollect), "3,4");
    EXPECT_EQ(store.GetInt(PlayerPrefManager::InternetOn), 1);
    EXPECT_EQ(store.GetInt(PlayerPrefManager::OptionLogic), 1);
}

TEST_F(RemoteConfigManagerTest, UnavailablePlatformMeansNoFetchAndNoAnalyticsThisRun) {
    fakes.remoteConfig->dependencyStatus = sdk::DependencyStatus::Unavailable;
    RemoteConfigManager* manager = LaunchManager();
    RunStartUp();
    EXPECT_EQ(manager->dependencyStatus, sdk::DependencyStatus::Unavailable);
    EXPECT_TRUE(fakes.remoteConfig->fetchCacheLifetimes.empty());
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(fakes.analytics->collectionChanges, std::vector<bool>{false});
}

TEST_F(RemoteConfigManagerTest, StatusIsUnavailableUntilTheCheckAnswers) {
    fakes.remoteConfig->answerFrames = 5;
    RemoteConfigManager* manager = LaunchManager();
    // The answer takes 5 frames, so 3 are too few and the 8 in total are enough. Until then the
    // status must read as unavailable.
    Frames(3);
    EXPECT_EQ(manager->dependencyStatus, sdk::DependencyStatus::Unavailable);
    Frames(5);
    EXPECT_EQ(manager->dependencyStatus, sdk::DependencyStatus::Available);
}

TEST_F(RemoteConfigManagerTest, LaterCopyDestroysItselfAndTheFirstSurvivesSceneLoads) {
    Launch();
    runtime->RegisterScene("Next", [] { engine::GameObject::Create("Scenery"); });
    engine::ObjectRef<RemoteConfigManager> first =
        Create<RemoteConfigManager>("RemoteConfigManager");
    engine::ObjectRef<RemoteConfigManager> copy =
        Create<RemoteConfigManager>("RemoteConfigManager (copy)");
    RunStartUp();
    EXPECT_FALSE(copy);
    EXPECT_EQ(RemoteConfigManager::Instance, first.Get());
    // One check and one subscription mean the copy went away without running its own start-up.
    EXPECT_EQ(fakes.remoteConfig->dependencyChecks, 1);
    EXPECT_EQ(fakes.push->subscriptions, 1);

    runtime->RequestScene("Next");
    Frames(1);
    // Finding the new scene's object proves the switch took place; without that, the manager's
    // survival would show nothing.
    ASSERT_NE(engine::GameObject::FindPath("Scenery"), nullptr);
    EXPECT_TRUE(first);
    EXPECT_EQ(RemoteConfigManager::Instance, first.Get());
}

TEST_F(RemoteConfigManagerTest, AnswerArrivingAfterTheManagerIsGoneIsIgnored) {
    fakes.remoteConfig->answerFrames = 3;
    RemoteConfigManager* manager = LaunchManager();
    Frames(1);
    // The first frame has started the check and its answer is still on the way, so it comes due
    // with its manager destroyed. No fetch may follow from it.
    engine::Destroy(manager->gameObject());
    Frames(10);
    EXPECT_EQ(RemoteConfigManager::Instance, nullptr);
    EXPECT_TRUE(fakes.remoteConfig->fetchCacheLifetimes.empty());
}

TEST_F(RemoteConfigManagerTest, LoggingOperationsSendTheirEventsWithIntegerParametersInOrder) {
    struct Expected {
        std::string name;
        std::vector<std::pair<std::string, std::int64_t>> params;
    };
    struct Case {
        std::function<void(RemoteConfigManager&)> call;
        Expected event;
    };
    // Some text arguments become parameter names: LogEventReward(6, "daily") sends daily with the
    // value 1, while LogEventGold(3, "in_pieces", 1500) sends in_pieces with the amount.
    const std::vector<Case> cases = {
        {[](auto& m) { m.LogEvent("popup_win_open"); }, {"popup_win_open", {}}},
        {[](auto& m) { m.LogEventStart(3); }, {"event_start", {{"level", 3}}}},
        {[](auto& m) { m.LogEventWin(4); }, {"event_win", {{"level", 4}}}},
        {[](auto& m) { m.LogEventLose(5, 2); }, {"event_lose", {{"level", 5}, {"type_die", 2}}}},
        {[](auto& m) { m.LogEventReward(6, "daily"); },
         {"event_video", {{"level", 6}, {"daily", 1}}}},
        {[](auto& m) { m.LogEventGold(3, "in_pieces", 1500); },
         {"event_gold", {{"level", 3}, {"in_pieces", 1500}}}},
        {[](auto& m) { m.LogEventAppRemove(9, "level_lose"); },
         {"event_app_remove", {{"level", 9}, {"level_lose", 1}}}},
        {[](auto& m) { m.LogOptionLogic(1); }, {"event_option_logic", {{"type", 1}}}},
    };
    // No frames are run, so start-up has not happened and these calls must work without the check
    // or the fetch.
    RemoteConfigManager* manager = LaunchManager();
    for (const Case& c : cases) {
        fakes.analytics->Clear();
        c.call(*manager);
        ASSERT_EQ(fakes.analytics->events.size(), 1u) << c.event.name;
        const auto& sent = fakes.analytics->events[0];
        EXPECT_EQ(sent.name, c.event.name);
        std::vector<std::pair<std::string, std::int64_t>> params;
        for (const sdk::Param& p : sent.params) {
            ASSERT_TRUE(std::holds_alternative<std::int64_t>(p.value))
                << sent.name << "." << p.name;
            params.emplace_back(p.name, std::get<std::int64_t>(p.value));
        }
        EXPECT_EQ(params, c.event.params) << c.event.name;
    }
}

TEST_F(RemoteConfigManagerTest, SetUserLevelSetsTheSignUpMethodThenTheLevel) {
    RemoteConfigManager* manager = LaunchManager();
    manager->SetUserLevel(12);
    manager->SetUserLevel(0);
    const auto& props = fakes.analytics->userProperties;
    // Two calls record two properties each, and level 0 is sent as "0", not skipped.
    ASSERT_EQ(props.size(), 4u);
    EXPECT_EQ(props[0].name, sdk::kSignUpMethodProperty);
    EXPECT_EQ(props[0].value, "Google");
    EXPECT_EQ(props[1].name, "level");
    EXPECT_EQ(props[1].value, "12");
    EXPECT_EQ(fakes.analytics->UserProperty("level"), "0");
}

TEST_F(RemoteConfigManagerTest, LevelEventNamesPadTheLevelToTwoDigits) {
    // Two digits is a minimum width: 3 becomes 03, while 123 keeps its three digits.
    EXPECT_EQ(RemoteConfigManager::LevelEventName("level_start_", 3), "level_start_03");
    EXPECT_EQ(RemoteConfigManager::LevelEventName("level_win_", 0), "level_win_00");
    EXPECT_EQ(RemoteConfigManager::LevelEventName("level_lose_", 10), "level_lose_10");
    EXPECT_EQ(RemoteConfigManager::LevelEventName("level_lose_", 123), "level_lose_123");
}

// The boot makes the services, and a fetch that answers within the first frames has stored its
// values while the first scene is still on screen.
TEST_F(RemoteConfigManagerTest, BootedFetchCompletesDuringTheFirstScene) {
    fakes.remoteConfig->serverValues = {{"InternetOn", "1"}};
    fakes.remoteConfig->answerFrames = 2;
    runtime.reset();
    game::ResetStatics();
    runtime.emplace(engine::Platform{&store, &prefs, &clock, &device});
    std::string error;
    ASSERT_TRUE(game::Boot(*runtime, fakes.services, &error)) << error;
    // The count is taken after the boot, so an equal number later means no other scene was loaded
    // while the values arrived.
    const int loads = runtime->sceneLoadCount();
    ASSERT_NE(RemoteConfigManager::Instance, nullptr);
    ASSERT_NE(game::PushOffline::Instance, nullptr);
    ASSERT_NE(game::LogEventFirebase::Instance, nullptr);
    // Made in the order the services come up.
    EXPECT_LT(RemoteConfigManager::Instance->creationOrder(),
              game::PushOffline::Instance->creationOrder());
    EXPECT_LT(game::PushOffline::Instance->creationOrder(),
              game::LogEventFirebase::Instance->creationOrder());

    // Answers take 2 frames here, so eight leave room for the check, the fetch and the activation
    // one after another.
    Frames(8);
    EXPECT_EQ(store.GetInt(PlayerPrefManager::OptionLogic), 1);
    EXPECT_EQ(store.GetInt(PlayerPrefManager::InternetOn), 1);
    EXPECT_EQ(runtime->sceneLoadCount(), loads) << "still the first scene";

    // Loading the active scene again replaces its ordinary objects, so the three services must be
    // kept across loads.
    runtime->LoadSceneNow(runtime->activeScene());
    EXPECT_NE(RemoteConfigManager::Instance, nullptr);
    EXPECT_NE(game::PushOffline::Instance, nullptr);
    EXPECT_NE(game::LogEventFirebase::Instance, nullptr);
}

}  // namespace
