#include "app/autoplay.h"

#include <gtest/gtest.h>

#include "app/headless_loop.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using gameplaytest::GameplayTest;

class AutoplayTest : public GameplayTest {};

TEST_F(AutoplayTest, HeadlessRunPlaysTheLevelInFrontAndGoesOn) {
    Boot(5);
    app::Autoplay autoplay;
    EXPECT_EQ(app::RunHeadless(h.runtime(), h.fakes.services, 8, nullptr, &h.clock, &autoplay),
              480);
    EXPECT_EQ(autoplay.levelsPlayed(), 1);
    EXPECT_TRUE(level().isWin);
    EXPECT_TRUE(VictoryOpen());
}

TEST_F(AutoplayTest, ALevelStartedAgainIsPlayedAgain) {
    Boot(2);
    app::Autoplay autoplay;
    app::RunHeadless(h.runtime(), h.fakes.services, 6, nullptr, &h.clock, &autoplay);
    ASSERT_TRUE(level().isWin);
    h.runtime().RequestScene("Gameplay");
    app::RunHeadless(h.runtime(), h.fakes.services, 6, nullptr, &h.clock, &autoplay);
    EXPECT_EQ(autoplay.levelsPlayed(), 2);
    EXPECT_TRUE(level().isWin);
}

TEST_F(AutoplayTest, AfterAWinItTapsNextAndPlaysOnThroughTheLevels) {
    Boot(1);
    app::Autoplay autoplay;
    app::RunHeadless(h.runtime(), h.fakes.services, 30, nullptr, &h.clock, &autoplay);
    EXPECT_GE(autoplay.levelsPlayed(), 3);
    EXPECT_GE(game::DataManager::Instance->playerData.level, 3);
    EXPECT_EQ(game::DataManager::Instance->playerData.gold,
              100 * (game::DataManager::Instance->playerData.level - 1));
}

// Regression: past the last level autoplay waited for ever on a dead end. It takes the way on,
// the last level played again, round after round, and nothing starts a level that does not exist.
TEST_F(AutoplayTest, PastTheLastLevelItTakesTheWayOnAndPlaysTheLastLevelAgain) {
    const int last =
        int(game::LevelFiles(game::LevelsDir(), game::LastLevelNumber(nullptr)).size());
    Boot(last + 1);
    app::Autoplay autoplay;
    app::RunHeadless(h.runtime(), h.fakes.services, 30, nullptr, &h.clock, &autoplay);
    EXPECT_GE(autoplay.levelsPlayed(), 2);
    EXPECT_EQ(game::DataManager::Instance->playerData.level, last + 1);
    EXPECT_EQ(game::DataManager::Instance->playerData.gold, 0);  // a replay pays nothing
    ASSERT_GE(Logged("event_start"), 2u);
    for (const testsupport::LoggedEvent& e : h.fakes.analytics->events) {
        if (e.name == "event_start") {
            EXPECT_EQ(e.Int("level"), last);
        }
    }
    EXPECT_EQ(Logged("level_start_00"), 0u);
    EXPECT_EQ(Logged("level_start_0" + std::to_string(last + 1)), 0u);
}

// At a human pace: a stroke of n points is held for n to 2n frames, never faster than a point
// a frame.
TEST_F(AutoplayTest, DrawsAPointEveryFrameOrTwo) {
    Boot(1);
    const auto* info = level().listLevels[0]->GetComponent<game::LevelInfo>();
    const std::size_t points = info->solution.front().points.size();
    app::Autoplay autoplay;
    std::size_t held = 0;
    for (int f = 0; f < 300; ++f) {
        engine::PointerState pointer = autoplay.Next();
        if (pointer.held) ++held;
        h.runtime().Step(testsupport::Harness::kFrame, pointer);
    }
    EXPECT_GE(held, points);
    EXPECT_LE(held, 2 * points);
    EXPECT_TRUE(level().isWin);
}

}  // namespace

// A level whose stored strokes lose: autoplay replays it from the lose popup, and on the third
// loss by a hit takes the skip the tutorial points at, then plays on.
TEST_F(AutoplayTest, AfterALossItReplaysAndTakesTheSkipTutorialsWayOn) {
    auto crossed = nlohmann::json::parse(gameplaytest::LevelText()
                                             .Character("Girl", {-1.5f, -2.5f})
                                             .Character("BookBoy", {1.5f, -2.5f})
                                             .Goal("Girl", {1.5f, 2.2f})
                                             .Goal("BookBoy", {-1.5f, 2.2f})
                                             .Text());
    // Straight across, as a finger draws: the two walks meet in the middle.
    crossed["solution"] = nlohmann::json::array();
    const std::vector<std::pair<engine::Vec2, engine::Vec2>> strokes{
        {{-1.5f, -2.3f}, {1.5f, 2.1f}}, {{1.5f, -2.3f}, {-1.5f, 2.1f}}};
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        nlohmann::json points = nlohmann::json::array();
        for (engine::Vec2 p : gameplaytest::Stroke({strokes[i].first, strokes[i].second}))
            points.push_back(gameplaytest::JsonPoint(p));
        crossed["solution"].push_back({{"character", i}, {"stroke", points}});
    }
    UseLevels({crossed.dump(), gameplaytest::kOneGirlLevel, gameplaytest::kOneGirlLevel});
    Boot(1);
    app::Autoplay autoplay;
    app::RunHeadless(h.runtime(), h.fakes.services, 60, nullptr, &h.clock, &autoplay);
    EXPECT_EQ(Logged("popup_lose_click_replay"), 2u);
    EXPECT_EQ(Logged("level_lose_01"), 2u);  // the third loss opened the tutorial instead
    EXPECT_EQ(h.settings.GetInt(game::PlayerPrefManager::TutSkip), 1);
    EXPECT_EQ(h.fakes.ads->shows, 0);
    EXPECT_GE(autoplay.levelsPlayed(), 4);
    EXPECT_GE(game::DataManager::Instance->playerData.level, 3);
}
