// What the bodies' contacts mean while the characters walk: other bodies, deadly objects,
// monsters, pick-ups, goals and gates.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/delegate_manager.h"
#include "game/gameplay/gate_lock.h"
#include "game/gameplay/player_collider.h"
#include "game/gameplay/ui_manager.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using gameplaytest::GameplayTest;
using gameplaytest::LevelText;
using gameplaytest::Stroke;

// Contacts are staged in two ways: through objects the level text describes, which must be given
// before Boot, and through bare triggers from AddTrigger, which are put into the scene after it.
// The tests then draw, wait with Ended and read the outcome.
class HitsTest : public GameplayTest {
  protected:
    // Waits for count to leave 0, which happens on a win and on a loss alike, so callers still
    // have to look at isWin. The result is false when the limit of 6 runs out first, hence the
    // ASSERT_TRUE around the calls.
    bool Ended() {
        return h.RunUntil([&] { return level().count > 0; }, 6);
    }
    // The pose is read from animation track 0 of the character's skeleton.
    std::string Animation(int i) { return character(i).body()->spine->CurrentAnimation(0); }
    // A trigger object of the scene, outside the level's template.
    static GameObject* AddTrigger(const char* tag, Vec2 at, Vec2 size = {0.5f, 0.5f}) {
        // The object has no parent, so its local position is also its place in the world. The tag
        // is what makes it a monster or a deadly object to the bodies; here it doubles as the
        // name.
        GameObject* obj = GameObject::Create(tag);
        obj->tag = tag;
        obj->transform.localPosition = {at.x, at.y, 0};
        obj->AddComponent<engine::BoxCollider2D>()->size = size;
        return obj;
    }
    // Two characters whose straight strokes cross in the middle at the same moment.
    void CrossPaths(const char* left, const char* right) {
        // The strokes mirror each other about x = 0: one runs from (-1.5, -2.3) to (1.5, 2.1), the
        // other from (1.5, -2.3) to (-1.5, 2.1). Both are equally long and have their middle at
        // (0, -0.1), so that is where the bodies meet. Moving one corner without its mirror image
        // would let them miss each other.
        UseLevel(LevelText()
                     .Character(left, {-1.5f, -2.5f})
                     .Character(right, {1.5f, -2.5f})
                     .Goal(left, {1.5f, 2.2f})
                     .Goal(right, {-1.5f, 2.2f})
                     .Text());
        Boot();
        Draw(Stroke({{-1.5f, -2.3f}, {1.5f, 2.1f}}));
        Draw(Stroke({{1.5f, -2.3f}, {-1.5f, 2.1f}}));
    }
};

// The counterpart of the next test: the paths are the same, but bodies of one kind meet, so the
// crossing counts as no hit and both reach their goals.
TEST_F(HitsTest, TwoGirlsPassThroughEachOther) {
    CrossPaths("Girl", "Girl");
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(level().countHitObs, 0);
}

TEST_F(HitsTest, GirlAndBookBoyCollideAndTheLossIsCountedOnce) {
    CrossPaths("Girl", "BookBoy");
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(level().isWin);
    h.RunFrames(2);
    // Both bodies report the contact; the second report comes once the level is over.
    EXPECT_EQ(level().countHitObs, 1);
    EXPECT_EQ(Played(&game::AudioManager::HitPlayer), 1);
    EXPECT_EQ(game::UIManager::countLose, 1);
    // Asserted, not just expected, because the next line dereferences the event it finds.
    ASSERT_EQ(Logged("event_lose"), 1u);
    // A loss to another body is told as 2; the monster test below expects 1 for the same field.
    EXPECT_EQ(h.fakes.analytics->Find("event_lose")->Int("type_die"), 2);
    EXPECT_EQ(Logged("draw_lose"), 1u);
    EXPECT_EQ(Animation(0), "lose");
    EXPECT_EQ(Animation(1), "lose");
    EXPECT_FALSE(character(0).canMove);
    // The lose popup opens some time after the loss, so the test lets the ending play out first.
    h.RunFor(2);
    EXPECT_TRUE(LoseOpen());
}

// hitObs is settled by the drawing, not by the walk: contact with a deadly object costs the level
// only if a sample of the stroke touched one. The samples jump from y = -0.6 to y = 0.4, past the
// hazard at y = 0, so the flag stays false and the walk through the hazard ends in a win.
TEST_F(HitsTest, DeadlyObjectIsHarmlessWhenNoStrokeCrossedOne) {
    UseLevel(LevelText()
                 .Character("Girl", {0, -2})
                 .Goal("Girl", {0, 2})
                 .Add("hazards", {{"position", {0, 0}}})
                 .Text());
    Boot();
    // The finger leaps over the spike between two samples; the path still runs through it.
    Draw({{0, -1.8f}, {0, -1.2f}, {0, -0.6f}, {0, 0.4f}, {0, 1.0f}, {0, 1.5f}, {0, 1.8f}});
    EXPECT_FALSE(character(0).hitObs);
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(level().countHitObs, 0);
}

TEST_F(HitsTest, MonsterOnTheWayKillsACharacterWhoseStrokeCrossedIt) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    // The monster has to stand there before the stroke is drawn, since the drawing sets hitObs.
    // OneGirlStroke starts at y = -1.8 in steps of 0.3, so a sample falls at about y = 0, inside
    // the 0.5 wide box.
    AddTrigger("Monster", {0, 0});
    Draw(gameplaytest::OneGirlStroke());
    EXPECT_TRUE(character(0).hitObs);
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(level().isWin);
    EXPECT_EQ(h.fakes.analytics->Find("event_lose")->Int("type_die"), 1);
    EXPECT_EQ(h.fakes.analytics->Find("draw_lose")->Int("type_die"), 1);
    EXPECT_EQ(Played(&game::AudioManager::HitObs), 1);
}

TEST_F(HitsTest, AfterTheWinDeadlyContactsChangeNothing) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    Draw(gameplaytest::OneGirlStroke());
    ASSERT_TRUE(Ended());
    ASSERT_TRUE(level().isWin);
    // Set by hand because the winning stroke crossed nothing. Without it the contacts below would
    // be harmless anyway, and the test would not show that it is the finished level that ignores
    // them.
    character(0).hitObs = true;
    // The triggers go where the character stands now, so they overlap the body without another
    // walk.
    const engine::Vec3 at = character(0).player->position();
    AddTrigger("ObsDeath", {at.x, at.y});
    AddTrigger("Monster", {at.x, at.y});
    h.RunFrames(2);
    EXPECT_EQ(level().countHitObs, 0);
    EXPECT_EQ(Logged("event_lose"), 0u);
    EXPECT_EQ(Animation(0), "win");
}

// What is made to happen after the level has already ended.
enum class Late { BodiesTouch, MonsterTakesAGoal, FinishRaised };

// One order of events: an ending, then a contact or signal that must not change it. The name
// becomes part of the test's name.
struct LateContact {
    const char* name;
    bool won;  // how the level ended before it
    Late what;
};

class LateContactTest : public HitsTest, public ::testing::WithParamInterface<LateContact> {
  protected:
    // A Girl and a BookBoy below their goals, with two spare goals in the middle for monsters.
    void Start() {
        // The spare goals lie at x = 0, away from the straight walks at x = -1.5 and x = 1.5, so
        // they do not disturb a win. There are two because one case may use (0, 0.8) to lose the
        // level, while another sends its late monster to (0, -0.8).
        UseLevel(LevelText()
                     .Character("Girl", {-1.5f, -2.5f})
                     .Character("BookBoy", {1.5f, -2.5f})
                     .Goal("Girl", {-1.5f, 2.2f})
                     .Goal("BookBoy", {1.5f, 2.2f})
                     .Goal("Girl", {0, 0.8f})
                     .Goal("Girl", {0, -0.8f})
                     .Text());
        Boot();
    }
    void MonsterInto(Vec2 goal) {
        // Placed right on the goal; the frame after it lets the contact be reported.
        AddTrigger("Monster", goal);
        h.RunFrames(1);
    }
};

// Regression: once won, two bodies of different kinds touching played the losing pose and
// counted a loss; whichever outcome came first, it is the level's for good.
TEST_P(LateContactTest, FinishedLevelKeepsItsOutcomeAndPoses) {
    Start();
    if (GetParam().won) {
        Draw(Stroke({{-1.5f, -2.3f}, {-1.5f, 2.1f}}));
        Draw(Stroke({{1.5f, -2.3f}, {1.5f, 2.1f}}));
        ASSERT_TRUE(Ended());
        ASSERT_TRUE(level().isWin);
    } else {
        MonsterInto({0, 0.8f});  // lost without a hit
        ASSERT_EQ(level().count, 1);
        ASSERT_FALSE(level().isWin);
    }
    // The ending that came first fixes the pose expected of both characters from here on.
    const std::string pose = GetParam().won ? "win" : "lose";
    ASSERT_EQ(Animation(0), pose);
    switch (GetParam().what) {
        case Late::BodiesTouch:
            // Puts the BookBoy on top of the Girl, two kinds whose contact loses a level that is
            // still running.
            character(1).player->SetPosition(character(0).player->position());
            h.RunFrames(2);
            break;
        case Late::MonsterTakesAGoal:
            MonsterInto({0, -0.8f});
            break;
        case Late::FinishRaised:  // as a chapter variant's goal sequence does
            game::DelegateManager::CallDlgFinishGoals(true);
            h.RunFrames(1);
            break;
    }
    EXPECT_EQ(level().isWin, GetParam().won);
    EXPECT_EQ(Animation(0), pose);
    EXPECT_EQ(Animation(1), pose);
    // These counts are zero in the lost cases too: a monster taking a goal ends the level without
    // counting a hit, raising countLose or logging event_lose. A value above zero would therefore
    // come from the late contact.
    EXPECT_EQ(level().countHitObs, 0);
    EXPECT_EQ(game::UIManager::countLose, 0);
    EXPECT_EQ(Played(&game::AudioManager::HitPlayer), 0);
    EXPECT_EQ(Logged("event_lose"), 0u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(character(i).effectWin->activeSelf(), GetParam().won) << "character " << i;
    // Long enough for the popup of either ending to open, so a wrong second one would show up as
    // well.
    h.RunFor(2.5);
    EXPECT_EQ(VictoryOpen(), GetParam().won);
    EXPECT_EQ(LoseOpen(), !GetParam().won);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Contacts, LateContactTest,
    ::testing::Values(LateContact{"WinThenBodiesTouch", true, Late::BodiesTouch},
                      LateContact{"WinThenAMonsterTakesAGoal", true, Late::MonsterTakesAGoal},
                      LateContact{"LossThenBodiesTouch", false, Late::BodiesTouch},
                      LateContact{"LossThenAFinish", false, Late::FinishRaised}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitsTest, MonsterReachingAGoalTakesItAndLoses) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    // The monster starts at (2, 2), clear of the goal at (0, 2), and gets a frame there, so the
    // contact begins with the move below.
    GameObject* monster = AddTrigger("Monster", {2, 2});
    // A child that starts hidden; once the monster takes the goal, the child must show and the
    // goal itself must disappear.
    GameObject* taken = GameObject::Create("Taken", monster);
    taken->SetActive(false);
    h.RunFrames(1);
    monster->transform.localPosition = {0, 2, 0};
    h.RunFrames(1);
    EXPECT_EQ(level().count, 1);
    EXPECT_FALSE(level().isWin);
    EXPECT_TRUE(taken->activeSelf());
    EXPECT_FALSE(level().listLevels[0]->Find("GoalGirl")->activeSelf());
    h.RunFor(2);
    EXPECT_TRUE(LoseOpen());
}

// A kind of character, the tag of a pick-up on its way and whether that kind takes it.
struct PickUp {
    const char* walker;
    const char* tag;
    bool collects;
};

class PickUpTest : public HitsTest, public ::testing::WithParamInterface<PickUp> {};

// The pick-up lies at (0, 0), in the middle of the straight walk, so each walker passes over it
// and wins either way. The difference shows in the body's counters, the object left in the level
// and the carried item.
TEST_P(PickUpTest, OnlyTheKindsOwnPickUpIsCollected) {
    UseLevel(LevelText()
                 .Character(GetParam().walker, {0, -2})
                 .Goal(GetParam().walker, {0, 2})
                 .Add("pickups", {{"tag", GetParam().tag}, {"position", {0, 0}}})
                 .Text());
    Boot();
    game::PlayerCollider* body = character(0).body();
    Draw(gameplaytest::OneGirlStroke());
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(body->isCollect, GetParam().collects);
    EXPECT_EQ(body->numCollect, GetParam().collects ? 1 : 0);
    // The level text gives the pick-up no name of its own, and it is found here under its tag.
    EXPECT_EQ(level().listLevels[0]->Find(GetParam().tag)->activeSelf(), !GetParam().collects);
    // A body may have no item at all, which counts as carrying nothing; the null test comes first
    // for that reason.
    EXPECT_EQ(body->item && body->item->activeSelf(), GetParam().collects);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickUpTest,
                         ::testing::Values(PickUp{"Girl", "Cake", true},
                                           PickUp{"BookBoy", "Cake", false},
                                           PickUp{"BookBoy", "Book", true},
                                           PickUp{"FootballBoy", "Ball", true},
                                           PickUp{"Girl", "Ball", false}));

// The chapter the game is booted with and which of the body's two items should then appear.
struct CarriedItem {
    int chapter;
    bool second;  // the item named like the pick-up shows, not the first one
};

class CarriedItemTest : public HitsTest, public ::testing::WithParamInterface<CarriedItem> {};

TEST_P(CarriedItemTest, LaterChaptersCarryTheItemNamedLikeThePickUp) {
    UseLevel(LevelText()
                 .Character("Girl", {0, -2})
                 .Goal("Girl", {0, 2})
                 .Add("pickups", {{"tag", "Cake"}, {"name", "Cupcake"}, {"position", {0, 0}}})
                 .Text());
    Boot(1, GetParam().chapter);
    game::PlayerCollider* body = character(0).body();
    // The test supplies the second item itself: a hidden child with the same name as the pick-up.
    // It has to differ from the tag, "Cake", to show that the name is what counts.
    GameObject* cupcake = GameObject::Create("Cupcake", body->gameObject());
    cupcake->SetActive(false);
    body->item1 = cupcake;
    Draw(gameplaytest::OneGirlStroke());
    // Waits for the collecting, not for the end of the level, since the item is shown at the
    // pick-up.
    ASSERT_TRUE(h.RunUntil([&] { return body->isCollect; }, 3));
    EXPECT_EQ(cupcake->activeSelf(), GetParam().second);
    EXPECT_EQ(body->item->activeSelf(), !GetParam().second);
}

// Chapters 2 and 3 sit on either side of the change: up to 2 the first item shows, from 3 on the
// one named like the pick-up.
INSTANTIATE_TEST_SUITE_P(Chapters, CarriedItemTest,
                         ::testing::Values(CarriedItem{0, false}, CarriedItem{2, false},
                                           CarriedItem{3, true}, CarriedItem{6, true}));

// The kind a gate belongs to, the kind that walks over its switch and whether the gate should
// open.
struct Gate {
    const char* gate;
    const char* walker;
    bool opens;
};

class GateTest : public HitsTest, public ::testing::WithParamInterface<Gate> {};

// The switch at (0, -0.5) is on the walk, while the barrier at (2, -3) is far from it. The walker
// therefore wins whether the gate opens or not, and the test can compare the gate's state after
// the same walk.
TEST_P(GateTest, OnlyItsKindOpensTheGate) {
    UseLevel(
        LevelText()
            .Character(GetParam().walker, {0, -2})
            .Goal(GetParam().walker, {0, 2})
            .Add("gates", {{"kind", GetParam().gate}, {"switch", {0, -0.5}}, {"barrier", {2, -3}}})
            .Text());
    Boot();
    // The gate's object is named after its kind, for example "GateBookBoy".
    GameObject* gate = level().listLevels[0]->Find(std::string("Gate") + GetParam().gate);
    ASSERT_NE(gate, nullptr);
    auto* barrier = gate->Find("Barrier");
    Draw(gameplaytest::OneGirlStroke());
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(level().isWin);
    // Opening shows in three places that have to agree: the barrier's collider is switched off,
    // and the switch and the barrier change their pictures.
    EXPECT_EQ(barrier->GetComponent<engine::BoxCollider2D>()->enabled, !GetParam().opens);
    EXPECT_EQ(gate->Find("Switch")->GetComponent<engine::SpriteRenderer>()->sprite,
              GetParam().opens ? "switch_down" : "switch_up");
    EXPECT_EQ(barrier->GetComponent<engine::SpriteRenderer>()->sprite,
              GetParam().opens ? "gate_open" : "gate_closed");
}

INSTANTIATE_TEST_SUITE_P(Kinds, GateTest,
                         ::testing::Values(Gate{"BookBoy", "BookBoy", true},
                                           Gate{"BookBoy", "Girl", false},
                                           Gate{"Girl", "Girl", true},
                                           Gate{"FootballBoy", "Teacher", false}));

}  // namespace
