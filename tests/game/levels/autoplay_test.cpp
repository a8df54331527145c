#include "app/autoplay.h"

#include <gtest/gtest.h>

#include "app/headless_loop.h"
#include "engine/render/line_renderer.h"
#include "game/core/popup_manager.h"
#include "game/economy/reward_content.h"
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

// From level 4 on a won level leads home: autoplay opens the chapter map, presses Play through
// the pointer and plays the next level.
TEST_F(AutoplayTest, FromLevelFourItGoesThroughTheMenuToTheNextLevel) {
    Boot(4);
    h.settings.SetInt(game::PlayerPrefManager::First_Open, 1);
    app::Autoplay autoplay;
    bool sawMenu = false;
    for (int s = 0; s < 60 && autoplay.levelsPlayed() < 2; ++s) {
        app::RunHeadless(h.runtime(), h.fakes.services, 1, nullptr, &h.clock, &autoplay);
        sawMenu = sawMenu || h.runtime().activeScene() == "Menu";
    }
    EXPECT_TRUE(sawMenu);
    EXPECT_EQ(autoplay.levelsPlayed(), 2);
    EXPECT_EQ(game::DataManager::Instance->playerData.level, 5);
    EXPECT_EQ(level().id, 5);
}

// Regression: the chapter's celebration held autoplay for ever; it takes the next chapter and
// presses Play again.
TEST_F(AutoplayTest, AChapterPlayedThroughIsCelebratedAndTheNextChapterTaken) {
    Boot(6);
    h.settings.SetInt(game::PlayerPrefManager::First_Open, 1);
    game::DataManager::Instance->listChapterData[0].level = 5;
    app::Autoplay autoplay;
    bool backInPlay = false;
    for (int s = 0; s < 60 && !backInPlay; ++s) {
        app::RunHeadless(h.runtime(), h.fakes.services, 1, nullptr, &h.clock, &autoplay);
        backInPlay = h.settings.GetInt(game::PlayerPrefManager::ChapterBuilding) == 1 &&
                     h.runtime().activeScene() == "Gameplay";
    }
    EXPECT_TRUE(backInPlay);
    EXPECT_EQ(game::DataManager::Instance->playerData.level, 7);
    EXPECT_EQ(h.settings.GetInt(game::PlayerPrefManager::ChapterUnlock), 1);
}

// Regression: past the last level autoplay waited for ever on a dead end. It takes the way on
// home and presses Play there, round after round, and nothing starts a level that does not exist.
TEST_F(AutoplayTest, PastTheLastLevelItGoesHomeAndBackAndStartsNoLevel) {
    const int last =
        int(game::LevelFiles(game::LevelsDir(), game::LastLevelNumber(nullptr)).size());
    Boot(last + 1);
    h.settings.SetInt(game::PlayerPrefManager::First_Open, 1);
    // The rewards were claimed today: no reward popup opens on the way.
    for (const char* key :
         {game::PlayerPrefManager::TimeDailyReward, game::PlayerPrefManager::TimeGoldClaim,
          game::PlayerPrefManager::TimeRewardStreal})
        h.settings.SetString(key, engine::FormatGeneralDateTime(h.clock.Now()));
    app::Autoplay autoplay;
    const int loads = h.runtime().sceneLoadCount();
    app::RunHeadless(h.runtime(), h.fakes.services, 30, nullptr, &h.clock, &autoplay);
    EXPECT_GE(h.runtime().sceneLoadCount(), loads + 4);  // home, back, home, back
    EXPECT_EQ(autoplay.levelsPlayed(), 0);
    EXPECT_EQ(game::DataManager::Instance->playerData.level, last + 1);
    EXPECT_EQ(game::DataManager::Instance->playerData.gold, 0);
    EXPECT_EQ(Logged("event_start"), 0u);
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

// Once in a run, before a level's first stroke, autoplay opens the HUD's brush chooser, buys the
// first brush for sale (bought, it is in use) and closes it; the strokes are then drawn with the
// brush, and a level started again buys nothing more.
TEST_F(AutoplayTest, BuysABrushOnceThroughTheChooserAndDrawsWithIt) {
    h.settings.SetInt(game::PlayerPrefManager::First_Open, 1);  // the HUD's bar is up
    Boot(7);
    game::PlayerData& player = game::DataManager::Instance->playerData;
    player.gold = 250;
    app::Autoplay autoplay;
    // Level 7 opens on its 3 s camera introduction, with the bar hidden.
    app::RunHeadless(h.runtime(), h.fakes.services, 13, nullptr, &h.clock, &autoplay);
    const auto& brushes = game::Rewards().brushes;
    EXPECT_EQ(player.brushUsed, 1);
    EXPECT_EQ(player.brushesId, std::vector<int>{1});
    ASSERT_TRUE(level().isWin);
    EXPECT_EQ(player.gold, 250 - brushes[1].cost);  // the win pays on Next, not tapped yet
    engine::GameObject* chooser =
        game::PopupManager::Instance->FindPopup(game::PopupType::PopupBrush);
    EXPECT_FALSE(chooser && chooser->activeInHierarchy());
    ASSERT_NE(character(0).line, nullptr);
    EXPECT_EQ(character(0).line->material, "line_sticker");
    EXPECT_EQ(character(0).line->texture, brushes[1].sticker);

    h.runtime().RequestScene("Gameplay");
    app::RunHeadless(h.runtime(), h.fakes.services, 10, nullptr, &h.clock, &autoplay);
    EXPECT_EQ(autoplay.levelsPlayed(), 2);
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(player.brushesId, std::vector<int>{1});
    EXPECT_EQ(player.gold, 250 - brushes[1].cost);
    EXPECT_EQ(character(0).line->texture, brushes[1].sticker);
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
