// The characters of the chapters after the first, played through the pointer in fixed frames:
// each goal sequence and its timings, the saucer's countdown, the late groups and their shared
// goals, and a two-way walk in a group level.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/skeleton_animation.h"
#include "engine/ui/text.h"
#include "game/gameplay/item_goal.h"
#include "game/gameplay/player_chap2.h"
#include "game/gameplay/player_chap3.h"
#include "game/gameplay/player_chap4.h"
#include "game/gameplay/player_chap5.h"
#include "game/gameplay/player_collider.h"
#include "game/gameplay/ufo_cow.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::Vec2;
using gameplaytest::GameplayTest;
using gameplaytest::LevelText;
using gameplaytest::OneGirlStroke;
using Json = nlohmann::json;

constexpr int kFramesPerSecond = 60;

// A Girl at (0, -2) whose straight stroke up to (0, 1.8) passes over the cake at `cake`.
LevelText GirlLevel(const char* variant, Vec2 cake) {
    LevelText level;
    level.Character("Girl", {0, -2})
        .Add("pickups", {{"tag", "Cake"}, {"position", {cake.x, cake.y}}});
    level.Set("variant", variant);
    return level;
}

std::vector<Vec2> FromTo(Vec2 a, Vec2 b) {
    return gameplaytest::Stroke({a, b}, 0.2f);
}

class VariantTest : public GameplayTest {
  protected:
    // Frames stepped until `done` holds (at most `seconds`); -1 when it never did.
    int FramesUntil(const std::function<bool()>& done, double seconds = 8) {
        for (int f = 0; f <= int(seconds * kFramesPerSecond); ++f) {
            if (done()) return f;
            h.RunFrames(1);
        }
        return -1;
    }
    // The frame in which a character completed its walk: the level's walk has stopped running.
    int FramesToArrival() {
        return FramesUntil([&] { return !level().running; });
    }
    bool Decided() { return level().count > 0; }
    game::PlayerCollider& body(int i) { return *character(i).body(); }
    engine::GameObject* Find(const std::string& path) {
        return level().listLevels.at(std::size_t(level().id - 1))->Find(path);
    }
};

// --- the saucer ---

std::string SaucerLevel(Vec2 cake) {
    return GirlLevel("saucer", cake)
        .Goal("Girl", {0, 2})
        .Add("saucers", {{"position", {0, 3.2}}, {"stand", {0, 1.53}}})
        .Text();
}

TEST_F(VariantTest, SaucerArrivalWithTheItemThrowsItAndWinsThreeSecondsLater) {
    UseLevel(SaucerLevel({0, 0}));
    Boot();
    ASSERT_NE(dynamic_cast<game::PlayerChap2*>(&character(0)), nullptr);
    Draw(OneGirlStroke());
    ASSERT_GE(FramesToArrival(), 0);
    ASSERT_TRUE(body(0).item->activeSelf());
    EXPECT_FALSE(Decided());
    const int throwsBefore = Played(&game::AudioManager::Throw);
    h.RunFrames(31);  // the 0.5 s facing the saucer, then the throw
    EXPECT_FALSE(body(0).item->activeSelf());
    EXPECT_EQ(body(0).spine->CurrentAnimation(0), "attack");
    EXPECT_EQ(Played(&game::AudioManager::Throw), throwsBefore);
    h.RunFrames(13);  // the throw is heard 0.2 s into it
    EXPECT_GT(Played(&game::AudioManager::Throw), throwsBefore);
    // Both the arrival and the finish start a sequence; the first to end wins, at 3 s.
    const int toWin = FramesUntil([&] { return Decided(); });
    EXPECT_NEAR(31 + 13 + toWin, 3 * kFramesPerSecond, 1);
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(level().countFinish, 2);
    EXPECT_EQ(body(0).spine->CurrentAnimation(0), "win");
    EXPECT_EQ(character(0).player->position().y, 1.53f);  // on the saucer's spot
}

TEST_F(VariantTest, SaucerArrivalWithoutTheItemLoses) {
    UseLevel(SaucerLevel({1.5f, 0}));
    Boot();
    Draw(OneGirlStroke());
    ASSERT_TRUE(h.RunUntil([&] { return Decided(); }, 4));
    EXPECT_FALSE(level().isWin);
    EXPECT_EQ(level().countFinish, 0);
}

// The first walk done, every character must have something to throw: one that collected nothing
// loses the level there and then, even a two-way one, which needs nothing to turn back.
TEST_F(VariantTest, SaucerFinishLosesWhenAnotherCharacterCollectedNothing) {
    UseLevel(LevelText()
                 .Set("variant", "saucer")
                 .Character("Girl", {-1.5f, -2})
                 .Character("BookBoy", {1.5f, -2}, {{"saucer", 1}, {"isOneWay", false}})
                 .Goal("Girl", {-1.5f, 2})
                 .Goal("BookBoy", {1.5f, 2})
                 .Add("pickups", {{"tag", "Cake"}, {"position", {-1.5, 0}}})
                 .Add("pickups", {{"tag", "Book"}, {"position", {2.3, -1}}})
                 .Add("saucers", {{"position", {-1.5, 3.2}}, {"stand", {-1.5, 1.53}}})
                 .Add("saucers", {{"position", {1.5, 3.2}}, {"stand", {1.5, 1.53}}})
                 .Text());
    Boot();
    Draw(FromTo({-1.5f, -1.7f}, {-1.5f, 1.8f}));
    h.RunFrames(1);
    Draw(FromTo({1.5f, -1.7f}, {1.5f, 1.8f}));
    ASSERT_GE(FramesToArrival(), 0);
    EXPECT_TRUE(Decided());
    EXPECT_FALSE(level().isWin);
    EXPECT_TRUE(body(0).isCollect);
    h.RunFor(4);
    EXPECT_EQ(level().countFinish, 0);
}

TEST_F(VariantTest, SaucerCountsDownFromTheStartAndFliesOffAtZero) {
    UseLevel(SaucerLevel({0, 0}));
    Boot();
    auto* saucer = Find("Saucer0")->GetComponent<game::UFOCow>();
    ASSERT_NE(saucer, nullptr);
    EXPECT_EQ(saucer->txtTime->text, "12");
    h.RunFor(1);
    EXPECT_EQ(saucer->txtTime->text, "11");
    // The label rounds: it reads 0 for the last half second.
    const int toZero = FramesUntil([&] { return saucer->txtTime->text == "0"; }, 13);
    EXPECT_NEAR(toZero, 10.5 * kFramesPerSecond, 1);
    EXPECT_FALSE(Decided());
    // At 12 s it flies off for a second, then the level is lost to the countdown.
    const int flight = FramesUntil([&] { return Decided(); }, 2);
    EXPECT_NEAR(kFramesPerSecond + toZero + flight, 13 * kFramesPerSecond, 1);
    EXPECT_FALSE(level().isWin);
    const testsupport::LoggedEvent* lose = h.fakes.analytics->Find("event_lose");
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->Int("type_die"), game::UFOCow::kDieSaucer);
}

TEST_F(VariantTest, AWinStopsTheCountdown) {
    UseLevel(SaucerLevel({0, 0}));
    Boot();
    Draw(OneGirlStroke());
    ASSERT_TRUE(h.RunUntil([&] { return Decided(); }, 8));
    auto* saucer = Find("Saucer0")->GetComponent<game::UFOCow>();
    const std::string shown = saucer->txtTime->text;
    h.RunFor(10);
    EXPECT_EQ(saucer->txtTime->text, shown);
    EXPECT_TRUE(level().isWin);
}

// --- the toilet ---

std::string ToiletLevel(Vec2 cake) {
    return GirlLevel("toilet", cake)
        .Add("toilets", {{"kind", "Girl"}, {"position", {0, 2}}})
        .Text();
}

TEST_F(VariantTest, ToiletFlushesItsCharacterAwayAndWinsThreeAndAHalfSecondsLater) {
    UseLevel(ToiletLevel({0, 0}));
    Boot();
    ASSERT_NE(dynamic_cast<game::PlayerChap4*>(&character(0)), nullptr);
    Draw(OneGirlStroke());
    ASSERT_GE(FramesToArrival(), 0);
    auto* toilet = Find("GoalGirl/Toilet")->GetComponent<engine::SkeletonAnimation>();
    engine::GameObject* flush = Find("GoalGirl/Toilet/Flush");
    const engine::Vec3 stand = Find("GoalGirl/Stand")->transform.position();
    EXPECT_EQ(character(0).player->position(), stand);  // stepped off the toilet to throw
    h.RunFrames(59);
    EXPECT_EQ(toilet->CurrentAnimation(1), "");
    h.RunFrames(2);  // 1 s: the toilet is hit on its second track
    EXPECT_EQ(toilet->CurrentAnimation(1), "hit");
    EXPECT_FALSE(flush->activeSelf());
    h.RunFrames(88);
    EXPECT_TRUE(body(0).gameObject()->activeSelf());
    h.RunFrames(2);  // 2.5 s: flushed, the character is in
    EXPECT_TRUE(flush->activeSelf());
    EXPECT_FALSE(body(0).gameObject()->activeSelf());
    EXPECT_TRUE(character(0).effectWin->activeInHierarchy());
    EXPECT_FALSE(Decided());
    const int toWin = FramesUntil([&] { return Decided(); });
    EXPECT_NEAR(61 + 90 + toWin, 3.5 * kFramesPerSecond, 1);
    EXPECT_TRUE(level().isWin);
}

TEST_F(VariantTest, ToiletArrivalWithNothingCollectedLoses) {
    UseLevel(ToiletLevel({1.5f, 0}));
    Boot();
    Draw(OneGirlStroke());
    ASSERT_TRUE(h.RunUntil([&] { return Decided(); }, 4));
    EXPECT_FALSE(level().isWin);
}

// --- the fire ---

TEST_F(VariantTest, FireGoesOutOneSecondAfterTheArrivalAndTheLevelIsWonOneAndAHalfLater) {
    // Nothing to collect: a fire level's character needs nothing but the way there.
    UseLevel(
        GirlLevel("fire", {1.5f, 0}).Add("fires", {{"kind", "Girl"}, {"position", {0, 2}}}).Text());
    Boot();
    ASSERT_NE(dynamic_cast<game::PlayerChap5*>(&character(0)), nullptr);
    Draw(OneGirlStroke());
    ASSERT_GE(FramesToArrival(), 0);
    engine::GameObject* fire = Find("GoalGirl");
    auto* box = fire->GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(character(0).player->position(), Find("GoalGirl/Spot")->transform.position());
    h.RunFrames(59);
    EXPECT_TRUE(box->enabled);
    h.RunFrames(2);  // 1 s: put out, it pops away
    EXPECT_FALSE(box->enabled);
    EXPECT_EQ(body(0).spine->CurrentAnimation(0), "win");
    h.RunFor(0.5);
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_FALSE(Decided());
    const int toWin = FramesUntil([&] { return Decided(); });
    EXPECT_NEAR(61 + 30 + toWin, 2.5 * kFramesPerSecond, 1);
    EXPECT_TRUE(level().isWin);
}

// --- groups ---

// Two Girls in one group late by `timeMove`, one goal between them.
std::string GroupLevel(float timeMove, bool oneWay = true) {
    Json extra = {{"isOneWay", oneWay}};
    return LevelText()
        .Set("variant", "groups")
        .Character("Girl", {-1, -2}, extra)
        .Character("Girl", {1, -2}, extra)
        .Goal("Girl", {0, 2})
        .Add("groups", {{"timeMove", timeMove}, {"characters", {0, 1}}})
        .Text();
}

TEST_F(VariantTest, AGroupWalksOneDelayLateOnItsFirstPathAndVanishesOneDelayAfterTheFinish) {
    UseLevel(GroupLevel(1));
    Boot();
    ASSERT_NE(dynamic_cast<game::PlayerChap3*>(&character(0)), nullptr);
    const engine::Vec3 start = character(0).player->position();
    const engine::Vec3 other = character(1).player->position();
    Draw(FromTo({-1, -1.7f}, {0, 1.9f}));  // one path readies the group: the walk starts
    ASSERT_TRUE(character(0).canMove);
    h.RunFrames(59);
    EXPECT_EQ(character(0).player->position(), start);
    h.RunFrames(2);
    EXPECT_NE(character(0).player->position(), start);
    const int toFinish = FramesUntil([&] { return Decided(); });
    ASSERT_GE(toFinish, 0);
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(character(1).player->position(), other);  // the one without a path stayed
    h.RunFrames(kFramesPerSecond - 2);
    EXPECT_TRUE(body(0).gameObject()->activeSelf());
    h.RunFrames(3);
    EXPECT_FALSE(body(0).gameObject()->activeSelf());
    EXPECT_FALSE(body(1).gameObject()->activeSelf());
    EXPECT_TRUE(character(0).effectWin->activeInHierarchy());
}

TEST_F(VariantTest, TwoOfAGroupEndOnOneGoal) {
    UseLevel(GroupLevel(0.2f));
    Boot();
    Draw(FromTo({-1, -1.7f}, {0, 1.9f}));
    h.RunFrames(1);
    Draw(FromTo({1, -1.7f}, {0, 1.9f}));
    h.RunFrames(1);
    EXPECT_TRUE(character(0).canMove);
    EXPECT_TRUE(character(1).canMove);  // the goal already taken took this path too
    ASSERT_TRUE(h.RunUntil([&] { return Decided(); }, 5));
    EXPECT_TRUE(level().isWin);
}

// The walk back runs at once while delayed steps of the walk out are still coming: they change
// nothing, the character comes home, its finish is raised and the level won.
TEST_F(VariantTest, TwoWayGroupWalkEndsAtHomeWithTheFinishRaised) {
    UseLevel(GroupLevel(0.5f, /*oneWay=*/false));
    Boot();
    game::Player& girl = character(0);
    const engine::Vec3 home = girl.player->position();
    Draw(FromTo({-1, -1.7f}, {0, 1.9f}));
    ASSERT_TRUE(h.RunUntil([&] { return girl.canMoveBack; }, 5)) << "never reached the goal";
    float lowestBack = 10;
    int finishes = 0;
    const bool decided = h.RunUntil(
        [&] {
            lowestBack = std::min(lowestBack, girl.player->position().y);
            finishes = level().running ? 0 : 1;
            return Decided();
        },
        5);
    ASSERT_TRUE(decided) << "never came home";
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(level().countFinish, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_LT(engine::Vec3::Distance(girl.player->position(), home), 0.35f);
    // Nothing walks it out again while it waits to vanish.
    const engine::Vec3 atHome = girl.player->position();
    h.RunFrames(29);
    EXPECT_EQ(girl.player->position(), atHome);
    EXPECT_FALSE(girl.canMove);
    EXPECT_FALSE(girl.canMoveBack);
}

// A path half as long again as the shortest goes five points a step; its last point is still
// where it ends, whatever its number.
TEST_F(VariantTest, ALongGroupPathInFiveStepsEndsOnItsLastPoint) {
    UseLevel(LevelText()
                 .Set("variant", "groups")
                 .Character("Girl", {-1.5f, -2})
                 .Character("BookBoy", {1.5f, -2})
                 .Goal("Girl", {-1.5f, 2})
                 .Goal("BookBoy", {1.5f, 0})
                 .Add("groups", {{"timeMove", 0}, {"characters", {0}}})
                 .Add("groups", {{"timeMove", 3}, {"characters", {1}}})
                 .Text());
    Boot();
    Draw(FromTo({1.5f, -1.7f}, {1.5f, -0.1f}));
    h.RunFrames(1);
    Draw(gameplaytest::Stroke(
        {{-1.5f, -1.7f}, {0, -1.2f}, {-1.5f, -0.4f}, {0, 0.4f}, {-1.5f, 1.9f}}));
    game::Player& girl = character(0);
    const int n = girl.line->positionCount();
    ASSERT_TRUE(girl.canMove);
    ASSERT_NE((n - 1) % game::Player::kLongPathStep, 0) << n << " points";
    ASSERT_TRUE(h.RunUntil([&] { return Decided(); }, 5));
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(girl.idxPlus, game::Player::kLongPathStep);
    EXPECT_EQ(girl.player->position(), girl.line->GetPosition(n - 1));
}

// --- the chapter picks the variant ---

struct ChapterCase {
    int level;
    const char* kind;  // of the first character's behaviour
};

class ChapterVariantTest : public GameplayTest,
                           public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(ChapterVariantTest, LevelsOfAChapterPlayItsVariant) {
    Boot(GetParam().level);
    game::Player* p = &character(0);
    const std::string kind = dynamic_cast<game::PlayerChap2*>(p)   ? "saucer"
                             : dynamic_cast<game::PlayerChap3*>(p) ? "groups"
                             : dynamic_cast<game::PlayerChap4*>(p) ? "toilet"
                             : dynamic_cast<game::PlayerChap5*>(p) ? "fire"
                                                                   : "plain";
    EXPECT_EQ(kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Content, ChapterVariantTest,
                         ::testing::Values(ChapterCase{6, "plain"}, ChapterCase{7, "saucer"},
                                           ChapterCase{14, "saucer"}, ChapterCase{15, "groups"},
                                           ChapterCase{22, "groups"}, ChapterCase{23, "toilet"},
                                           ChapterCase{30, "toilet"}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
