#include <gtest/gtest.h>

#include <cstdio>

#include "game/gameplay/play_area.h"
#include "game/levels/art_catalog.h"
#include "game/levels/art_manifest.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_parser.h"
#include "game/levels/level_variant_builder.h"
#include "tests/game/gameplay/gameplay_fixture.h"
#include "tools/level_tool/level_check.h"

namespace {

using engine::Vec2;
using gameplaytest::GameplayTest;
using gameplaytest::Stroke;

// The levels of the authored chapters, read as the game reads them.
const leveltool::ChapterLevels& Chapters() {
    static const leveltool::ChapterLevels chapters = [] {
        std::string error;
        auto read = leveltool::ReadChapterLevels(&error);
        // No level to instantiate the suites with, which fails them.
        if (!read) std::fprintf(stderr, "%s\n", error.c_str());
        return read.value_or(leveltool::ChapterLevels{});
    }();
    return chapters;
}

std::vector<int> AllLevels() {
    std::vector<int> levels;
    for (int n = 1; n <= Chapters().last; ++n) levels.push_back(n);
    return levels;
}

// Past a chapter's first level every level is a puzzle.
std::vector<int> PuzzleLevels() {
    std::vector<int> levels;
    for (int n : AllLevels())
        if (!Chapters().IsFirst(n)) levels.push_back(n);
    return levels;
}

class LevelSolutionTest : public GameplayTest, public ::testing::WithParamInterface<int> {
  protected:
    // The level's strokes played as the level tool plays them.
    leveltool::PlayResult Play(leveltool::LevelPlay::StrokesOf strokes) {
        Boot(GetParam(), Chapters().ChapterOf(GetParam()));
        EXPECT_EQ(leveltool::BrokenMessage(level()), "");
        leveltool::LevelPlay play(strokes);
        while (!play.Done()) h.StepWith(play.Next());
        return play.Result();
    }
};

// No level ships unwinnable: each file's stored solution, drawn through the pointer, wins
// without a hit and brings the victory popup.
TEST_P(LevelSolutionTest, StoredSolutionWins) {
    const leveltool::PlayResult result = Play(leveltool::SolutionStrokes);
    ASSERT_EQ(result.outcome, leveltool::Outcome::Won) << leveltool::OutcomeName(result.outcome);
    EXPECT_EQ(result.hits, 0);
    // The group levels keep the win on screen longer before the popup.
    const int id = GetParam();
    h.RunFor(id >= 15 && id <= 22 ? game::GameManager::kVictoryWaitLate
                                  : game::GameManager::kVictoryWait);
    EXPECT_TRUE(VictoryOpen());
    EXPECT_FALSE(LoseOpen());
}

class StraightSolutionStrokesTest : public LevelSolutionTest {};

// Each character's straight stroke, from where its stored one starts to where it ends, is
// accepted and the level is lost.
TEST_P(StraightSolutionStrokesTest, Lose) {
    const leveltool::PlayResult result = Play(leveltool::StraightStrokes);
    EXPECT_EQ(result.outcome, leveltool::Outcome::Lost) << leveltool::OutcomeName(result.outcome);
}

INSTANTIATE_TEST_SUITE_P(Chapters, StraightSolutionStrokesTest,
                         ::testing::ValuesIn(PuzzleLevels()));

// How far above its position a world sprite is drawn (its pivot is measured from the top).
float DrawnAbove(const std::string& sprite, float scale = 1) {
    const game::ArtSprite* art = game::CurrentArt(nullptr)->WorldSprite(sprite);
    return art ? art->pivot.y * art->WorldSize().y * scale : 0;
}

// Regression: a character walking along the top edge passed over the level title. In every
// level, what is placed and where the stored paths walk stays below the title's band.
TEST_P(LevelSolutionTest, NothingComesUpToTheTitle) {
    Boot(GetParam());
    const float title = TitleBottomY();
    const float reach = game::PlayArea::kCharacterReach;
    std::string error;
    const auto file =
        game::ReadLevelFile(game::LevelFiles(game::LevelsDir(), game::LastLevelNumber(nullptr))
                                .at(std::size_t(GetParam() - 1)),
                            "level", &error);
    ASSERT_TRUE(file) << error;
    auto below = [&](const char* what, std::size_t i, float top) {
        EXPECT_LE(top, title) << what << "[" << i << "] reaches " << top;
    };
    for (std::size_t i = 0; i < file->characters.size(); ++i) {
        const game::LevelCharacter& c = file->characters[i];
        below("characters", i, c.initPos.value_or(c.position).y + reach);
        below("characters", i, c.position.y + reach);
        for (Vec2 p : c.lineTut) below("lineTut", i, p.y + reach);
    }
    for (std::size_t i = 0; i < file->goals.size(); ++i) {
        const game::LevelGoal& g = file->goals[i];
        below("goals", i, g.position.y + DrawnAbove(game::levelbuild::GoalLookSprite(g)));
    }
    for (std::size_t i = 0; i < file->pickups.size(); ++i) {
        const game::LevelPickup& p = file->pickups[i];
        below("pickups", i, p.position.y + DrawnAbove(game::PickupLook(p)));
    }
    for (std::size_t i = 0; i < file->hazards.size(); ++i) {
        const game::LevelHazard& z = file->hazards[i];
        below("hazards", i, z.position.y + DrawnAbove(z.sprite, z.scale));
    }
    for (std::size_t i = 0; i < file->gates.size(); ++i) {
        const game::LevelGate& g = file->gates[i];
        below("gates", i, g.switchPosition.y + DrawnAbove("switch_up"));
        below("gates", i, g.barrierPosition.y + DrawnAbove("gate_closed"));
    }
    for (std::size_t i = 0; i < file->roads.size(); ++i) {
        const game::LevelRoad& r = file->roads[i];
        below("roads", i, r.position.y + (r.vertical ? r.length : r.width) / 2);
    }
    for (const game::LevelStroke& stroke : file->solution)
        for (Vec2 p : stroke.points) below("solution", std::size_t(stroke.character), p.y + reach);

    PlaySolution();
    float highest = -5;
    h.RunUntil(
        [&] {
            for (game::Player* p : level().players)
                highest = std::max(highest, p->player->position().y);
            return level().count > 0;
        },
        8);
    EXPECT_LE(highest + reach, title) << "a character walks up to " << highest;
}

// The reach kept clear under the title holds the tallest character the art draws.
TEST(CharacterReachTest, HoldsEveryRigsHead) {
    const game::ArtManifest* art = game::CurrentArt(nullptr);
    ASSERT_NE(art, nullptr);
    for (const auto& [name, rig] : art->rigs()) {
        for (const game::ArtRigPart& part : rig.parts) {
            EXPECT_LE(part.offset.y + DrawnAbove(part.sprite), game::PlayArea::kCharacterReach)
                << name << " " << part.slot;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chapters, LevelSolutionTest, ::testing::ValuesIn(AllLevels()));

struct BadStroke {
    const char* name;
    int level;
    std::vector<std::vector<Vec2>> strokes;  // per character, in drawing order
    int typedie;                             // the hit reported; 0: lost without a hit
};

class BadStrokeTest : public GameplayTest, public ::testing::WithParamInterface<BadStroke> {};

// The obvious wrong answer to each lesson loses.
TEST_P(BadStrokeTest, Loses) {
    Boot(GetParam().level);
    ASSERT_TRUE(h.RunUntil([&] { return !level().isIntroRunning(); }, 5));
    for (const auto& stroke : GetParam().strokes) {
        Draw(stroke);
        h.RunFrames(1);
    }
    ASSERT_TRUE(level().isCheckAllPlayerCanMove()) << "a stroke was not accepted";
    ASSERT_TRUE(h.RunUntil([&] { return level().count > 0; }, 8));
    EXPECT_FALSE(level().isWin);
    const testsupport::LoggedEvent* hit = h.fakes.analytics->Find("event_lose");
    if (GetParam().typedie == 0) {
        EXPECT_EQ(hit, nullptr);
    } else {
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Int("type_die"), GetParam().typedie);
    }
    h.RunFor(2.1);
    EXPECT_TRUE(LoseOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Authored, BadStrokeTest,
    ::testing::Values(
        BadStroke{"StraightPathsMeet",
                  2,
                  {Stroke({{-1.5f, -2.7f}, {1.5f, 2.1f}}), Stroke({{1.5f, -2.7f}, {-1.5f, 2.1f}})},
                  2},
        BadStroke{"StraightThroughTheSpikes", 3, {Stroke({{0, -2.9f}, {0, 2.25f}})}, 3},
        BadStroke{"HomeWithoutTheCake", 4, {Stroke({{-1.3f, -2.7f}, {1.3f, 2.1f}})}, 0},
        BadStroke{"GateLeftShut",
                  5,
                  {Stroke({{1.6f, -2.8f}, {2.3f, -2.2f}, {2.3f, 2.0f}, {1.6f, 2.5f}}),
                   Stroke({{-1.6f, -2.8f}, {-1.6f, 2.5f}})},
                  3},
        BadStroke{"SaucerWithoutTheCake", 7, {Stroke({{-1.2f, -2.7f}, {-1.0f, 2.1f}})}, 0},
        BadStroke{
            "StraightUnderTheSaucerIntoTheSpikes", 8, {Stroke({{1.2f, -2.7f}, {1.2f, 2.1f}})}, 3},
        BadStroke{"ToiletWithoutTheCake", 23, {Stroke({{-1.2f, -2.7f}, {-0.6f, 2.1f}})}, 0},
        BadStroke{
            "StraightToTheToiletOverTheSpikes", 24, {Stroke({{1.4f, -2.7f}, {-1.4f, 2.1f}})}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
