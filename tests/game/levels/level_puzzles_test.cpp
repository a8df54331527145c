// A level past a chapter's first is a puzzle: drawing each character straight to its goal loses.
#include <gtest/gtest.h>

#include <set>

#include "game/levels/level_library.h"
#include "game/levels/level_parser.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::Vec2;
using gameplaytest::GameplayTest;
using gameplaytest::Stroke;

class StraightStrokesTest : public GameplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(StraightStrokesTest, Lose) {
    std::string error;
    const auto file =
        game::ReadLevelFile(game::LevelFiles(game::LevelsDir(), game::LastLevelNumber(nullptr))
                                .at(std::size_t(GetParam() - 1)),
                            "level", &error);
    ASSERT_TRUE(file) << error;
    Boot(GetParam());
    std::set<std::size_t> taken;
    for (const game::LevelCharacter& c : file->characters) {
        for (std::size_t g = 0; g < file->goals.size(); ++g) {
            if (file->goals[g].kind != c.goalChoose || taken.count(g)) continue;
            taken.insert(g);
            // From the middle of its touch area to the middle of its goal's house.
            Draw(Stroke({c.position + Vec2{0, 0.3f}, file->goals[g].position - Vec2{0, 0.3f}}));
            h.RunFrames(1);
            break;
        }
    }
    ASSERT_TRUE(level().isCheckAllPlayerCanMove()) << "a straight stroke was not accepted";
    ASSERT_TRUE(h.RunUntil([&] { return level().count > 0; }, 8));
    EXPECT_FALSE(level().isWin);
}

// Every level of the chapters of cars, bulls and the bus but the first of each.
INSTANTIATE_TEST_SUITE_P(CarsBullsAndTheBus, StraightStrokesTest,
                         ::testing::Values(32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 47,
                                           48, 49, 50));

}  // namespace
