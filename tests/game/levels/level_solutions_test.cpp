#include <gtest/gtest.h>

#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::Vec2;
using gameplaytest::GameplayTest;
using gameplaytest::Stroke;

constexpr int kChapterOneLevels = 6;

class LevelSolutionTest : public GameplayTest, public ::testing::WithParamInterface<int> {};

// No level ships unwinnable: each file's stored solution, drawn through the pointer, wins and
// brings the victory popup.
TEST_P(LevelSolutionTest, StoredSolutionWins) {
    Boot(GetParam());
    ASSERT_EQ(level().id, GetParam());
    PlaySolution();
    ASSERT_TRUE(h.RunUntil([&] { return level().count > 0; }, 8)) << "the walk never ended";
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(level().countHitObs, 0);
    h.RunFor(1);
    EXPECT_TRUE(VictoryOpen());
    EXPECT_FALSE(LoseOpen());
}

INSTANTIATE_TEST_SUITE_P(ChapterOne, LevelSolutionTest, ::testing::Range(1, kChapterOneLevels + 1));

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
    ChapterOne, BadStrokeTest,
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
                  3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
