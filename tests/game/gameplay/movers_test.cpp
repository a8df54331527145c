// The level's moving things through the real gameplay scene: monsters and platforms that wait
// for the walk and stop when they hit, the bus, the moving scenery and the sticker pool.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/motion/waypoint_path.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/resources/pool.h"
#include "game/core/delegate_manager.h"
#include "game/economy/line_item.h"
#include "game/gameplay/bus_move.h"
#include "game/gameplay/moving_platform.h"
#include "game/gameplay/scenery_motion.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using gameplaytest::GameplayTest;
using gameplaytest::LevelText;
using gameplaytest::Stroke;
using Json = nlohmann::json;

constexpr float kNear = 1e-3f;

// A Girl at the bottom whose goal is straight above her.
LevelText GirlGoingUp(Json girl = Json::object()) {
    // The extra fields in girl go to the character, which lets a test change how she walks while
    // start and goal stay put.
    return LevelText().Character("Girl", {0, -2.5f}, girl).Goal("Girl", {0, 2.2f});
}
// A road across her way, so her stroke makes her mortal.
Json Road() {
    return {{"position", {0, -1}}, {"length", 5.6}, {"width", 0.5}};
}
// Starts 0.2 above the Girl at -2.5 and ends 0.2 short of the goal at 2.2.
std::vector<Vec2> StrokeUp() {
    return Stroke({{0, -2.3f}, {0, 2.0f}});
}

// Helpers shared by the tests below: they look objects up in the level being played and read its
// outcome from the level's count and the analytics log.
class MoversTest : public GameplayTest {
  protected:
    // Level ids start at 1 and the list at 0, so level 1 is entry 0. A name that isn't there gives
    // null, which callers must check before using At.
    GameObject* Find(const char* name) {
        GameObject* root = level().listLevels.at(std::size_t(level().id - 1));
        engine::Transform* t = root->transform.Find(name);
        return t ? t->gameObject() : nullptr;
    }
    Vec3 At(GameObject* obj) { return obj->transform.localPosition; }
    // Tells only that the count has left zero within 8 s, which happens on a win and on a loss
    // alike. Callers look at isWin afterwards.
    bool Ended() {
        return h.RunUntil([&] { return level().count > 0; }, 8);
    }
    // Gives 0 when no loss was logged and -1 when the loss carries no type_die, so neither can be
    // mistaken for the 1 the tests expect.
    int TypeDie() {
        const testsupport::LoggedEvent* lose = h.fakes.analytics->Find("event_lose");
        return lose ? int(lose->Int("type_die").value_or(-1)) : 0;
    }
};

TEST_F(MoversTest, MonsterWaitsForTheWalkThenStopsWhereItHits) {
    // The road at y -1 lies across the stroke from -2.3 to 2, and the monster comes down the same
    // line x = 0, so the two are bound to meet.
    UseLevel(GirlGoingUp()
                 .Add("roads", Road())
                 .Add("monsters", {{"route", {{0, 0.6}, {0, -2}}}, {"speed", 1.5}})
                 .Text());
    Boot();
    GameObject* monster = Find("Monster");
    ASSERT_NE(monster, nullptr);
    // At speed 1.5 two seconds are worth 3 units, more than the whole route of 2.6, so a monster
    // that started too early could not go unnoticed.
    h.RunFor(2);
    EXPECT_EQ(At(monster), (Vec3{0, 0.6f, 0})) << "moved before anyone walked";
    Draw(StrokeUp());
    ASSERT_TRUE(level().isCheckAllPlayerCanMove());
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(level().isWin);
    EXPECT_EQ(TypeDie(), 1);
    const Vec3 hitAt = At(monster);
    // Strictly between the route's ends 0.6 and -2: it had set off, and it was the hit that
    // stopped it, not the end of the route.
    EXPECT_LT(hitAt.y, 0.6f);
    EXPECT_GT(hitAt.y, -2.0f);
    EXPECT_EQ(monster->GetComponent<engine::WaypointPath>()->speed, 0);
    h.RunFor(1);
    EXPECT_EQ(At(monster), hitAt) << "kept going after the hit";
}

// No stroke crossed a hazard: the monster goes through the Girl and both carry on.
TEST_F(MoversTest, MonsterIsHarmlessWhenNoStrokeCrossedAHazard) {
    // There is no road here, unlike the test above. The monster crosses the Girl's line x = 0 at
    // height 0.3.
    UseLevel(GirlGoingUp()
                 .Add("monsters", {{"route", {{1.5, 0.3}, {-1.5, 0.3}}}, {"speed", 1.2}})
                 .Text());
    Boot();
    Draw(StrokeUp());
    GameObject* monster = Find("Monster");
    bool met = false;
    // The condition is looked at on each frame and also records whether the two came within 0.3 of
    // each other on both axes. Without that record the test would pass even if they had missed
    // each other.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            const Vec3 girl = character(0).player->position();
            met =
                met || (std::abs(At(monster).x - girl.x) < 0.3f && std::abs(girl.y - 0.3f) < 0.3f);
            return level().count > 0;
        },
        8));
    EXPECT_TRUE(met) << "the fixture should make them meet";
    EXPECT_TRUE(level().isWin);
    // Taken once the level is decided, so the movement over the next five frames shows that
    // neither the meeting nor the win halted it.
    const Vec3 at = At(monster);
    h.RunFrames(5);
    EXPECT_NE(At(monster), at) << "a monster nobody hit stopped";
}

TEST_F(MoversTest, PlatformDrivesOnceToItsEndWithItsRiderAndItsSound) {
    // Walking there and back takes about 4 s, so the engine sound repeats once.
    UseLevel(GirlGoingUp({{"isOneWay", false}, {"canCollect", true}, {"numCollect", 0}})
                 .Add("platforms", {{"position", {-2, 0.8}}, {"to", {2, 0.8}}, {"time", 2}})
                 .Text());
    Boot();
    GameObject* platform = Find("MovingPlatform");
    ASSERT_NE(platform, nullptr);
    // The rider is a child at local x 0, so its world x matches the platform's only while the
    // platform carries its children along.
    GameObject* rider = GameObject::Create("Rider", platform);
    rider->transform.localPosition = {0, 0.3f, 0};
    h.RunFor(1);
    EXPECT_EQ(At(platform), (Vec3{-2, 0.8f, 0}));
    Draw(StrokeUp());
    h.RunFor(1);
    // One second into a two second drive it must be strictly between the ends. The exact spot is
    // left open, so the test doesn't depend on the pace being even.
    EXPECT_GT(At(platform).x, -2);
    EXPECT_LT(At(platform).x, 2);
    EXPECT_NEAR(rider->transform.position().x, At(platform).x, kNear);
    h.RunFor(1);
    EXPECT_EQ(At(platform), (Vec3{2, 0.8f, 0}));
    // A second walk start is not a second drive.
    platform->GetComponent<game::MovingPlatform>()->Moving(true);
    // A drive begun again would be on its way from -2 by now, so standing exactly at the end rules
    // it out.
    h.RunFor(0.5);
    EXPECT_EQ(At(platform), (Vec3{2, 0.8f, 0}));
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(Played(&game::AudioManager::Car), 2);
    h.RunFor(3);
    EXPECT_EQ(Played(&game::AudioManager::Car), 2) << "the car sound outlived the level";
}

TEST_F(MoversTest, PlatformThatHitsStopsWhereItHitAndShowsIt) {
    // The platform crosses the Girl's line x = 0 on its way from -2.5 to 2.5, and the road makes
    // her mortal, so the hit comes before the drive is over.
    UseLevel(GirlGoingUp()
                 .Add("roads", Road())
                 .Add("platforms", {{"position", {-2.5, 0.3}}, {"to", {2.5, 0.3}}, {"time", 4}})
                 .Text());
    Boot();
    Draw(StrokeUp());
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(level().isWin);
    EXPECT_EQ(TypeDie(), 1);
    GameObject* platform = Find("MovingPlatform");
    const Vec3 hitAt = At(platform);
    EXPECT_LT(hitAt.x, 2.5f);
    EXPECT_EQ(platform->GetComponent<engine::SkeletonAnimation>()->CurrentAnimation(0), "get hit");
    h.RunFor(2);
    EXPECT_EQ(At(platform), hitAt);
}

// One facing of the bus: name becomes the test's suffix, dirStart is the sign that mirrors the
// positions, and leavesTo is the x where it must end up after the win.
struct BusCase {
    const char* name;
    float dirStart;
    float leavesTo;
};

class BusTest : public MoversTest, public ::testing::WithParamInterface<BusCase> {};

TEST_P(BusTest, DrivesToItsStopAndLeavesTheWayItFacesWhenTheLevelIsWon) {
    const float dir = GetParam().dirStart;
    // The bus is a single object under its own key, so the built text is parsed, extended and
    // written out again.
    Json file = Json::parse(GirlGoingUp().Text());
    // With dir 1 the bus comes from x 3.5 to its stop at 0.8 and leaves for -5, leftwards
    // throughout. With dir -1 it comes from -3.5 to -0.8 and leaves for 5.
    file["bus"] = {{"position", {3.5 * dir, -1}},
                   {"stop", {0.8 * dir, -1}},
                   {"leaveY", -0.9},
                   {"time", 1.5},
                   {"dirStart", dir}};
    UseLevel(file.dump());
    Boot();
    GameObject* bus = Find("Bus");
    ASSERT_NE(bus, nullptr);
    auto* move = bus->GetComponent<game::BusMove>();
    EXPECT_EQ(move->busAnim->CurrentAnimation(0), "run");
    // Exactly the drive's own time, after which the bus must stand on its stop, not merely near
    // it.
    h.RunFor(1.5);
    EXPECT_EQ(At(bus), (Vec3{0.8f * dir, -1, 0}));
    EXPECT_TRUE(move->posHit->activeSelf());
    EXPECT_EQ(move->busAnim->CurrentAnimation(0), "idle");
    EXPECT_EQ(Played(&game::AudioManager::Bus1), 1);

    Draw(StrokeUp());
    ASSERT_TRUE(Ended());
    ASSERT_TRUE(level().isWin);
    // The running animation starts with the win, while the bus itself still stands at its stop.
    EXPECT_EQ(move->busAnim->CurrentAnimation(0), "run");
    EXPECT_FALSE(move->objGirl->activeSelf());
    // The figures appear one after another: the girl is there by 0.32 s while the book is not, and
    // the ball is there by 0.52 s.
    h.RunFor(0.32);
    EXPECT_TRUE(move->objGirl->activeSelf());
    EXPECT_FALSE(move->objBook->activeSelf());
    h.RunFor(0.2);
    EXPECT_TRUE(move->objBall->activeSelf());
    EXPECT_EQ(At(bus), (Vec3{0.8f * dir, -1, 0})) << "left before its 1.5 s";
    // With the 0.52 s already gone this makes 3.02 s since the win, just enough for the 1.5 s wait
    // and a 1.5 s drive out.
    h.RunFor(1.0 + 1.5);
    EXPECT_EQ(At(bus), (Vec3{GetParam().leavesTo, -0.9f, 0}));
}

INSTANTIATE_TEST_SUITE_P(Facing, BusTest,
                         ::testing::Values(BusCase{"FacingLeftLeavesLeft", 1, -5},
                                           BusCase{"FacingRightLeavesRight", -1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The three motions run on one clock, so the waits add up: 0.9, 1.8 and then 2 s, where the
// cloud's slide ends.
TEST_F(MoversTest, SceneryMovesByItself) {
    UseLevel(GirlGoingUp()
                 .Add("decorations", {{"sprite", "butterfly"},
                                      {"position", {-2, 1}},
                                      {"motion", "loop"},
                                      {"to", {2, 1}}})
                 .Add("decorations", {{"sprite", "cloud_small"},
                                      {"position", {-3, 4}},
                                      {"motion", "slide"},
                                      {"to", {3, 4}},
                                      {"time", 2}})
                 .Add("decorations",
                      {{"sprite", "pinwheel"}, {"position", {2, -3}}, {"motion", "rotate"}})
                 .Text());
    Boot();
    GameObject* butterfly = Find("butterfly");
    GameObject* cloud = Find("cloud_small");
    GameObject* pinwheel = Find("pinwheel");
    ASSERT_TRUE(butterfly && cloud && pinwheel);
    // Turning shows in the local x scale: 1 is the front, 0 edge on and -1 mirrored.
    auto scaleX = [](GameObject* obj) { return obj->transform.localScale.x; };

    h.RunFor(0.9);  // a quarter turn: seen edge on
    EXPECT_NEAR(scaleX(pinwheel), 0, 0.05f);
    h.RunFor(0.9);  // half a turn: its back
    EXPECT_NEAR(scaleX(pinwheel), -1, 0.05f);

    h.RunFor(0.2);  // 2 s: the slide starts over
    // Six units in 2 s is about 0.05 a frame at an even pace, so a cloud left of -2.9 has only
    // just jumped back to -3.
    EXPECT_LT(At(cloud).x, -2.9f);

    // The butterfly reaches the far end at 3 s and turns back; 3 s later it is home, turned the
    // other way; then out again, not stuck at either end.
    ASSERT_TRUE(h.RunUntil([&] { return At(butterfly) == Vec3{2, 1, 0}; }, 1.1));
    EXPECT_EQ(scaleX(butterfly), -1);
    int frames = -1;  // the first look comes before the first frame
    ASSERT_TRUE(h.RunUntil(
        [&] {
            ++frames;
            return At(butterfly) == Vec3{-2, 1, 0};
        },
        3.1));
    // At 60 frames a second 180 frames are the full 3 s of the way home, so even one frame lost
    // while turning at the far end would show.
    EXPECT_EQ(frames, 180);
    EXPECT_EQ(scaleX(butterfly), 1);
    // Half of a 3 s crossing, so a butterfly that had turned properly is well away from both ends.
    h.RunFor(1.5);
    EXPECT_GT(At(butterfly).x, -2);
    EXPECT_LT(At(butterfly).x, 2);
}

TEST_F(MoversTest, StickersAlongAPathGoBackToTheirPoolAfterTwoSeconds) {
    // The progress is stored before the game boots, so that it starts with brush 1 already in use.
    game::PlayerData data;
    data.level = 1;
    data.brushUsed = 1;
    h.settings.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(data));
    UseLevel(GirlGoingUp().Text());
    h.fakes.remoteConfig->fetchAnswers = false;  // a new player: the splash opens the level
    ASSERT_TRUE(h.Boot()) << h.error();
    h.RunFrames(1);
    Draw(StrokeUp());
    // How many stickers a stroke leaves isn't fixed here. The number is kept and compared with the
    // pool later, and the lower bound keeps those comparisons from holding trivially at zero.
    const int spawned = engine::Pools::CountSpawned("ParSticker");
    EXPECT_GT(spawned, 5);
    h.RunFor(2.1);
    EXPECT_EQ(engine::Pools::CountSpawned("ParSticker"), 0);
    EXPECT_EQ(engine::Pools::CountFree("ParSticker"), spawned);

    // A sticker spawned now is one of those, not a new one.
    GameObject* again = engine::Pools::Spawn("ParSticker", {0, 0, 0}, character(0).gameObject());
    ASSERT_NE(again, nullptr);
    // One fewer free means the pool handed out an old sticker. A newly made one would have left
    // the number unchanged.
    EXPECT_EQ(engine::Pools::CountFree("ParSticker"), spawned - 1);
    // The checks at 1.9 and 2.05 s close in on the two seconds from both sides, and show that a
    // reused sticker gets its full time again.
    h.RunFor(1.9);
    EXPECT_TRUE(again->activeSelf());
    h.RunFor(0.15);
    EXPECT_FALSE(again->activeSelf());
}

TEST_F(MoversTest, StickersAlongAPathWearTheStickerOfTheBrushInUse) {
    game::PlayerData data;
    data.level = 1;
    data.brushUsed = 1;
    h.settings.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(data));
    UseLevel(GirlGoingUp().Text());
    h.fakes.remoteConfig->fetchAnswers = false;
    ASSERT_TRUE(h.Boot()) << h.error();
    h.RunFrames(1);
    // Brushes count from 1 and textures from 0: brush 1 wears textures[0] and brush 3 textures[2],
    // hence at least three are needed.
    const std::vector<std::string> textures = game::StickerTextures();
    ASSERT_GE(textures.size(), 3u);
    auto spriteOf = [](GameObject* sticker) {
        return sticker->GetComponent<engine::ParticleSystem>()->sprite;
    };
    Draw(StrokeUp());
    // The stickers hang under the character, and inactive ones are left out so that only those now
    // on show are compared.
    std::vector<GameObject*> stickers;
    for (GameObject* child : character(0).gameObject()->children())
        if (child->name == "ParSticker" && child->activeSelf()) stickers.push_back(child);
    ASSERT_FALSE(stickers.empty());
    for (GameObject* sticker : stickers) EXPECT_EQ(spriteOf(sticker), textures[0]);

    // Another brush chosen: the pooled stickers handed out after it wear its sticker.
    h.RunFor(2.1);
    // The data changes before the call, so a listener that reads playerData while handling it
    // already finds brush 3.
    game::DataManager::Instance->playerData.brushUsed = 3;
    game::DelegateManager::CallDlgBrushItem(3);
    GameObject* again = engine::Pools::Spawn("ParSticker", {0, 0, 0}, character(0).gameObject());
    ASSERT_NE(again, nullptr);
    // It has to be one of the stickers that wore textures[0] above, otherwise the last check would
    // say nothing about changing a pooled one.
    EXPECT_EQ(std::count(stickers.begin(), stickers.end(), again), 1);
    h.RunFrames(1);
    EXPECT_EQ(spriteOf(again), textures[2]);
}

}  // namespace
