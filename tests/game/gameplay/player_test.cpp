#include "game/gameplay/player.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/line_renderer.h"
#include "game/gameplay/item_goal.h"
#include "game/gameplay/play_area.h"
#include "game/gameplay/player_collider.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::Vec2;
using gameplaytest::GameplayTest;
using gameplaytest::LevelText;
using gameplaytest::Stroke;

class PlayerTest : public GameplayTest {
  protected:
    int Points(int i) { return character(i).line->positionCount(); }
    engine::Vec3 Last(int i) {
        const engine::LineRenderer* line = character(i).line;
        return line->GetPosition(line->positionCount() - 1);
    }
    engine::Vec3 BodyAt(int i) { return character(i).player->position(); }
    static void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-5);
        EXPECT_NEAR(a.y, b.y, 1e-5);
    }
    // Runs to the level's outcome with the first body's position seen every frame; true when
    // it came.
    bool WalkWatching(const std::function<void(engine::Vec3)>& see) {
        return h.RunUntil(
            [&] {
                see(BodyAt(0));
                return level().count > 0;
            },
            4);
    }
    bool Won() {
        return h.RunUntil([&] { return level().count > 0; }, 6) && level().isWin;
    }
};

TEST_F(PlayerTest, StrokeStartingOffTheTouchAreaDrawsNothing) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    Draw(Stroke({{0.6f, -1.8f}, {0, 1.8f}}));  // starts beside her
    EXPECT_EQ(Points(0), 1);
    EXPECT_FALSE(character(0).canMove);
    EXPECT_EQ(character(0).lengthLine, 0);
}

TEST_F(PlayerTest, PathStartsAtTheMarkerAndEndsOnTheGoalsStandingSpot) {
    UseLevel(LevelText()
                 .Character("Girl", {0, -2}, {{"initPos", {0.1, -1.9}}})
                 .Goal("Girl", {0, 2})
                 .Text());
    Boot();
    Draw(gameplaytest::OneGirlStroke());
    ASSERT_TRUE(character(0).canMove);
    EXPECT_EQ(character(0).line->GetPosition(0), (engine::Vec3{0.1f, -1.9f, 0}));
    EXPECT_NEAR(Last(0).y, 2 - 0.47f, 1e-5);  // the goal's "Stand"
    EXPECT_EQ(Points(0), 13);
    // Summed from the feet, one sample per move of more than 0.1.
    EXPECT_NEAR(character(0).lengthLine, 3.8f, 1e-4);
    EXPECT_EQ(level().countDistance, 1);
    EXPECT_TRUE(
        level().listLevels[0]->Find("GoalGirl")->GetComponent<game::ItemGoal>()->goalChoose);
}

// Regression: every line began with a point at the world's origin, drawn as a dot mid-screen;
// a stroke whose first sample lay over a road kept it, and the walk went by the centre first.
TEST_F(PlayerTest, PathStartsAtTheCharacterEvenWhenItsFirstSampleIsOverARoad) {
    UseLevel(LevelText()
                 .Character("Girl", {1, -2})
                 .Goal("Girl", {1, 2})
                 .Add("roads", {{"position", {1, -2}}, {"length", 1.5}, {"vertical", true}})
                 .Text());
    Boot();
    const engine::LineRenderer& line = *character(0).line;
    const engine::Vec3 start = BodyAt(0);
    EXPECT_FALSE(line.enabled);  // nothing is drawn before a stroke
    ExpectNear(line.GetPosition(0), start);
    Draw(Stroke({{1, -1.8f}, {1, 0}, {-1, 0}}));  // dropped off the goal: cleared
    EXPECT_FALSE(line.enabled);
    EXPECT_EQ(Points(0), 1);
    ExpectNear(line.GetPosition(0), start);

    Draw(Stroke({{1, -1.8f}, {1, 1.8f}}));
    ASSERT_TRUE(character(0).canMove);
    EXPECT_TRUE(line.enabled);
    ExpectNear(line.GetPosition(0), start);
    float leftmost = start.x;
    ASSERT_TRUE(WalkWatching([&](engine::Vec3 at) { leftmost = std::min(leftmost, at.x); }));
    EXPECT_TRUE(level().isWin);
    EXPECT_NEAR(leftmost, 1, 1e-4);  // straight up, never by the middle of the screen
}

// Regression: a stroke along the top edge of the screen walked its character over the level
// title. The finger may go there; the path runs along the top of the play area instead.
TEST_F(PlayerTest, StrokeOverTheTitleKeepsThePathAndTheWalkBelowIt) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    const float title = TitleBottomY();
    Draw(Stroke({{0, -1.8f}, {-1.5f, 0}, {-1.5f, 4.6f}, {0, 4.6f}, {0, 1.8f}}));
    ASSERT_TRUE(character(0).canMove);
    const float reach = game::PlayArea::kCharacterReach;
    for (int i = 0; i < Points(0); ++i)
        ASSERT_LE(character(0).line->GetPosition(i).y + reach, title) << "point " << i;
    float highest = BodyAt(0).y;
    ASSERT_TRUE(WalkWatching([&](engine::Vec3 at) { highest = std::max(highest, at.y); }));
    EXPECT_TRUE(level().isWin);
    EXPECT_GT(highest, 2.5f);  // it did go up along the top
    EXPECT_LE(highest + reach, title);
}

TEST_F(PlayerTest, SamplesOnlyMovesLongerThanTheMinimum) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    // Samples at -1.8 (the start), -1.6 and 1.8; the rest are within 0.1 of the last sample.
    Draw({{0, -1.8f}, {0, -1.75f}, {0, -1.72f}, {0, -1.6f}, {0, -1.55f}, {0, 1.8f}});
    EXPECT_EQ(Points(0), 3);
    EXPECT_NEAR(character(0).lengthLine, 3.8f, 1e-4);
    EXPECT_FALSE(character(0).canMove);  // too short, though released on the goal
}

TEST_F(PlayerTest, FourPointsOnTheGoalAreKeptAndFiveAreAccepted) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    const std::vector<Vec2> four{{0, -1.8f}, {0, -0.5f}, {0, 0.8f}, {0, 1.8f}};
    Draw(four);
    EXPECT_EQ(Points(0), 4);
    EXPECT_FALSE(character(0).canMove);
    EXPECT_EQ(Last(0), (engine::Vec3{0, 1.8f, 0}));  // not moved to the standing spot either

    // The next stroke starts again from her and goes on with the same list.
    Draw({{0, -1.8f}, {0, 1.0f}, {0, 1.8f}});
    EXPECT_EQ(Points(0), 6);
    EXPECT_TRUE(character(0).canMove);
    EXPECT_NEAR(Last(0).y, 1.53f, 1e-5);
}

TEST_F(PlayerTest, FivePointsAreEnough) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    Draw({{0, -1.8f}, {0, -0.8f}, {0, 0.2f}, {0, 1.2f}, {0, 1.8f}});
    EXPECT_EQ(Points(0), 5);
    EXPECT_TRUE(character(0).canMove);
    EXPECT_TRUE(Won());
}

struct Release {
    const char* name;
    Vec2 at;  // the goal stands at (0, 2), its pad round (0, 1.55)
    bool taken;
};

class GoalReleaseTest : public PlayerTest, public ::testing::WithParamInterface<Release> {};

// Regression: a release on the sand pad just under the house was refused.
TEST_P(GoalReleaseTest, GoalTakesAReleaseAnywhereOnItsHouseOrItsPad) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    Draw(Stroke({{0, -1.8f}, {0, 0.5f}, GetParam().at}));
    EXPECT_EQ(character(0).canMove, GetParam().taken);
    EXPECT_EQ(Points(0) > 1, GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Points, GoalReleaseTest,
                         ::testing::Values(Release{"PadUnderTheHouse", {0, 1.2f}, true},
                                           Release{"PadBesideTheHouse", {0.7f, 1.5f}, true},
                                           Release{"HeartOnTheRoof", {0, 2.42f}, true},
                                           Release{"BelowThePad", {0, 0.95f}, false},
                                           Release{"BesideThePad", {0.9f, 1.5f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, ReleaseAwayFromTheGoalClearsTheLineAndShowsTheGuideAgain) {
    UseLevel(LevelText()
                 .Character("Girl", {0, -2}, {{"lineTut", {{0, -1.8}, {0, 1.8}}}})
                 .Goal("Girl", {0, 2})
                 .Text());
    Boot();
    h.Press(h.WorldToScreen({0, -1.8f}));
    h.MoveTo(h.WorldToScreen({0, -1.0f}));
    EXPECT_FALSE(character(0).lineTut->activeSelf());
    h.MoveTo(h.WorldToScreen({1.5f, 0}));
    h.Release();
    EXPECT_EQ(Points(0), 1);
    EXPECT_EQ(character(0).lengthLine, 0);
    EXPECT_TRUE(character(0).lineTut->activeSelf());
}

TEST_F(PlayerTest, SecondCharacterCannotTakeAGoalAlreadyTaken) {
    UseLevel(LevelText()
                 .Character("Girl", {-1, -2})
                 .Character("Girl", {1, -2})
                 .Goal("Girl", {0, 2})
                 .Text());
    Boot();
    Draw(Stroke({{-1, -1.8f}, {0, 1.9f}}));
    ASSERT_TRUE(character(0).canMove);
    Draw(Stroke({{1, -1.8f}, {0, 1.9f}}));
    EXPECT_FALSE(character(1).canMove);
    EXPECT_EQ(Points(1), 1);
    h.RunFor(3);
    EXPECT_EQ(level().countMove, 0);  // nobody walks until every character has a path
}

TEST_F(PlayerTest, FirstAcceptedPathNamesWhoseWinItIs) {
    UseLevel(LevelText()
                 .Character("Girl", {-1, -2})
                 .Character("BookBoy", {1, -2})
                 .Goal("Girl", {-1, 2})
                 .Goal("BookBoy", {1, 2})
                 .Text());
    Boot();
    Draw(Stroke({{1, -1.8f}, {1, 1.9f}}));
    Draw(Stroke({{-1, -1.8f}, {-1, 1.9f}}));
    EXPECT_EQ(level().playerWin, 2);
}

// Paths of 10, 30 and 50 points of 2, 2.9 and 3.1 units: the shortest by points sets the pace,
// and only a path at least 1.5 times as long as it walks five points at a time.
TEST_F(PlayerTest, LongPathsWalkInLargerSteps) {
    UseLevel(LevelText()
                 .Character("Girl", {-2, -2})
                 .Character("Girl", {0, -2})
                 .Character("Girl", {2, -2})
                 .Goal("Girl", {-2, 2})
                 .Goal("Girl", {0, 2})
                 .Goal("Girl", {2, 2})
                 .Text());
    Boot();
    const int points[] = {10, 30, 50};
    const float lengths[] = {2, 2.9f, 3.1f};
    for (int i = 0; i < 3; ++i) {
        game::Player& p = character(i);
        p.line->SetPositionCount(points[i]);
        for (int k = 0; k < points[i]; ++k)
            p.line->SetPosition(k, {p.player->position().x, -2 + 0.05f * float(k), 0});
        p.lengthLine = lengths[i];
        p.canMove = p.isExitTouch = true;
    }
    h.RunFrames(1);
    EXPECT_EQ(level().FindMinDistance(), 2);
    EXPECT_EQ(character(0).idxPlus, 1);
    EXPECT_EQ(character(1).idxPlus, 1);
    EXPECT_EQ(character(2).idxPlus, 5);
    EXPECT_FLOAT_EQ(character(2).MovementSpeed, 3.1f * 0.5f);
    EXPECT_EQ(character(2).lengthLineDlg, 2);
}

// A long path steps past its end from its last few points, then walks to the end itself. When
// that last stretch is shorter than one frame's walk, reaching the end must still be an arrival.
TEST_F(PlayerTest, LongStepPastTheEndStillArrives) {
    UseLevel(gameplaytest::TwoGirlsLevel());
    Boot();
    game::Player& slow = character(0);  // fewest points, and far from done when the other arrives
    slow.line->SetPositionCount(10);
    for (int k = 0; k < 10; ++k) slow.line->SetPosition(k, {-1, -2 + 10 * float(k), 0});
    slow.lengthLine = 2;
    game::Player& fast = character(1);  // 3.1 against 2: five points a step, 0, 5, 10, then past
    fast.line->SetPositionCount(12);
    for (int k = 0; k < 11; ++k) fast.line->SetPosition(k, {1, -2 + 0.3f * float(k), 0});
    fast.line->SetPosition(11, {1, 1.01f, 0});  // a stretch shorter than one frame's walk
    fast.lengthLine = 3.1f;
    for (game::Player* p : {&slow, &fast}) p->canMove = p->isExitTouch = true;
    ASSERT_TRUE(Won());
    EXPECT_EQ(fast.idxPlus, 5);
    EXPECT_EQ(fast.index, 11);
    ExpectNear(BodyAt(1), Last(1));
}

class WalkTimeTest : public PlayerTest, public ::testing::WithParamInterface<float> {};

// The speed follows the path's length, so a short walk and a long one take about as long.
TEST_P(WalkTimeTest, EveryWalkTakesAboutTwoSeconds) {
    const float goalY = GetParam();
    UseLevel(LevelText().Character("Girl", {0, -3}).Goal("Girl", {0, goalY}).Text());
    Boot();
    Draw(Stroke({{0, -2.8f}, {0, goalY - 0.2f}}, 0.15f));
    int frames = 0;
    while (level().count == 0 && frames < 300) {
        h.RunFrames(1);
        ++frames;
    }
    EXPECT_TRUE(level().isWin);
    EXPECT_FLOAT_EQ(character(0).MovementSpeed, character(0).lengthLine * 0.5f);
    // A step stops at each point it reaches, so dense points slow a fast walk a little.
    EXPECT_GE(frames, 108);
    EXPECT_LE(frames, 160);
}

INSTANTIATE_TEST_SUITE_P(Lengths, WalkTimeTest, ::testing::Values(-0.5f, 2.7f));

TEST_F(PlayerTest, BodyFacesItsWayAndEveryoneStopsAtTheirEndOnTheFirstArrival) {
    UseLevel(LevelText()
                 .Character("Girl", {-2, -3})
                 .Character("BookBoy", {2, -3})
                 .Goal("Girl", {2, 2})
                 .Goal("BookBoy", {0.5f, -1})
                 .Text());
    Boot();
    Draw(Stroke({{-2, -2.8f}, {-2, 0}, {2, 1.9f}}, 0.15f));
    Draw(Stroke({{2, -2.8f}, {0.5f, -1.1f}}, 0.15f));
    h.RunFrames(20);
    EXPECT_EQ(character(0).player->localScale.x, 1);  // going straight up keeps facing left
    EXPECT_EQ(character(1).player->localScale.x, 1);  // going left
    h.RunFrames(50);
    EXPECT_EQ(character(0).player->localScale.x, -1);  // going right
    ASSERT_TRUE(h.RunUntil([&] { return level().count > 0; }, 2));
    EXPECT_TRUE(level().isWin);
    for (int i = 0; i < 2; ++i) {
        ExpectNear(BodyAt(i), Last(i));
        EXPECT_TRUE(character(i).finishGoals);
        EXPECT_TRUE(character(i).effectWin->activeSelf());
        EXPECT_FALSE(character(i).canMove);
    }
    EXPECT_EQ(Played(&game::AudioManager::Finish), 2);
}

TEST_F(PlayerTest, OneWinEvenWhenEveryFinishCounts) {
    UseLevel(LevelText()
                 .Character("Girl", {-1, -2}, {{"canCollect", true}})
                 .Character("Girl", {1, -2}, {{"canCollect", true}})
                 .Goal("Girl", {-1, 2})
                 .Goal("Girl", {1, 2})
                 .Text());
    Boot();
    Draw(Stroke({{-1, -1.8f}, {-1, 1.9f}}));
    Draw(Stroke({{1, -1.8f}, {1, 0}, {2, 0}, {1, 1.9f}}));
    ASSERT_TRUE(Won());
    h.RunFor(2);
    EXPECT_EQ(level().count, 1);
    EXPECT_EQ(level().countFinish, 3);  // both finishes, then the arrival itself
    EXPECT_EQ(Logged("event_inter_win"), 1u);
}

TEST_F(PlayerTest, TwoWayWalkFetchesItsPickUpAndComesHome) {
    UseLevel(LevelText()
                 .Character("Girl", {-1, -3}, {{"isOneWay", false}, {"canCollect", true}})
                 .Goal("Girl", {1, 2})
                 .Add("pickups", {{"tag", "Cake"}, {"position", {-1, 0}}})
                 .Text());
    Boot();
    game::PlayerCollider* body = character(0).body();
    const engine::Vec3 home = BodyAt(0);
    Draw(Stroke({{-1, -2.8f}, {-1, 0}, {1, 1.9f}}));
    ASSERT_TRUE(h.RunUntil([&] { return body->isCollect; }, 2));
    EXPECT_TRUE(body->item->activeSelf());
    EXPECT_FALSE(level().listLevels[0]->Find("Cake")->activeSelf());
    ASSERT_TRUE(h.RunUntil([&] { return character(0).canMoveBack; }, 2));
    EXPECT_FALSE(body->item->activeSelf());  // handed over at the goal
    EXPECT_TRUE(h.RunUntil([&] { return !character(0).saveItemGoal->activeSelf(); }, 0.5))
        << "the goal pops away";
    EXPECT_FALSE(level().isWin);
    ASSERT_TRUE(Won());
    ExpectNear(BodyAt(0), home);
    h.RunFor(0.5);
    EXPECT_FALSE(character(0).canMoveBack);
    EXPECT_EQ(Played(&game::AudioManager::yeahChap4), 1);
}

TEST_F(PlayerTest, TwoWayWalkWithoutItsPickUpLoses) {
    UseLevel(LevelText()
                 .Character("Girl", {-1, -3}, {{"isOneWay", false}, {"canCollect", true}})
                 .Goal("Girl", {1, 2})
                 .Add("pickups", {{"tag", "Cake"}, {"position", {-2, 0}}})
                 .Text());
    Boot();
    Draw(Stroke({{-1, -2.8f}, {1, 1.9f}}));
    ASSERT_TRUE(h.RunUntil([&] { return level().count > 0; }, 3));
    EXPECT_FALSE(level().isWin);
    EXPECT_EQ(character(0).body()->numCollect, 0);
    EXPECT_FALSE(character(0).canMoveBack);
    EXPECT_EQ(level().countHitObs, 0);  // not a hit: no loss counted for the skip tutorial
    h.RunFor(2.1);
    EXPECT_TRUE(LoseOpen());
}

// A stroke over a road marks every character still without a path, whoever it was for, and even
// when it is thrown away.
TEST_F(PlayerTest, RoadCrossedByAnyStrokeMarksEveryCharacterWithoutAPath) {
    UseLevel(LevelText()
                 .Character("Girl", {-1.5f, -3})
                 .Character("BookBoy", {0, -3})
                 .Character("FootballBoy", {1.5f, -3})
                 .Goal("Girl", {-1.5f, 2.5f})
                 .Goal("BookBoy", {0, 2.5f})
                 .Goal("FootballBoy", {1.5f, 2.5f})
                 .Add("roads", {{"position", {0, 0}}, {"length", 1.2}})
                 .Text());
    Boot();
    Draw(Stroke({{-1.5f, -2.8f}, {-1.5f, 2.4f}}));
    ASSERT_TRUE(character(0).canMove);
    Draw(Stroke({{0, -2.8f}, {0, 0}, {1, 1}}));  // over the road, then dropped off any goal
    EXPECT_FALSE(character(1).canMove);
    EXPECT_FALSE(character(0).hitObs);  // its path was accepted before
    EXPECT_TRUE(character(1).hitObs);
    EXPECT_TRUE(character(2).hitObs);       // not its stroke at all
    Draw(Stroke({{0, -2.8f}, {0, 2.4f}}));  // a clean stroke does not clear the mark
    EXPECT_TRUE(character(1).canMove);
    EXPECT_TRUE(character(1).hitObs);
}

// A goal's box now covers its pad, which may lie over a road: the finger crossing the road there
// still marks the stroke, so the spike the finger leapt over is deadly.
TEST_F(PlayerTest, RoadUnderAGoalsPadStillMarksTheStroke) {
    UseLevel(LevelText()
                 .Character("Girl", {0, -2})
                 .Goal("Girl", {0, 2})
                 .Add("roads", {{"position", {0, 1.3}}, {"width", 0.4}})  // all under the pad
                 .Add("hazards", {{"position", {0, 0}}})
                 .Text());
    Boot();
    Draw({{0, -1.8f}, {0, -1.2f}, {0, -0.6f}, {0, 0.4f}, {0, 0.9f}, {0, 1.3f}, {0, 1.8f}});
    ASSERT_TRUE(character(0).canMove);
    EXPECT_TRUE(character(0).hitObs);
    ASSERT_TRUE(h.RunUntil([&] { return level().count > 0; }, 4));
    EXPECT_FALSE(level().isWin);
}

}  // namespace
