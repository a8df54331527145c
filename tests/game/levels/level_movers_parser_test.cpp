// The moving things of a level file: read as written, and refused, naming the file, the object
// and the field, when a member is wrong.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "game/levels/level_parser.h"

namespace {

using Json = nlohmann::json;
// Only a name for the messages: the tests hand ParseLevel the text itself, and the error cases
// expect this string back at the start of the message.
constexpr const char* kFile = "content/levels/level_40.json";

// Builds a fresh value on each call, so what one case spoils cannot reach the next. The second
// decoration has no "to" or "time" and the bus no "leaveY", which leaves room to see what the
// parser does without them.
Json MoversLevel() {
    return Json::parse(R"({
      "characters": [{"playerType": "Girl", "position": [0, -3]}],
      "goals": [{"kind": "Girl", "position": [0, 2.2]}],
      "monsters": [{"route": [[-2, 0], [2, 0], [2, 1]], "speed": 1.5, "loop": "loop"}],
      "platforms": [{"position": [-2, -1], "to": [2, -1], "time": 3, "box": {"size": [0.8, 0.4]}}],
      "bus": {"position": [4, -2], "stop": [1, -2], "time": 2, "dirStart": 1},
      "decorations": [{"sprite": "butterfly", "position": [-2, 1], "motion": "loop", "to": [2, 1]},
                      {"sprite": "pinwheel", "position": [2, -3], "motion": "rotate"}],
      "solution": [{"character": 0, "stroke": [[0, -2.7], [0, 2]]}]
    })");
}

// Besides the values as written, this pins what an absent member becomes: the monster names no
// sprite and reads as "monster_bull", and the pinwheel gives no time and reads as 1.5.
TEST(LevelMoversParserTest, ReadsMonstersPlatformsTheBusAndDecorations) {
    std::string error;
    auto level = game::ParseLevel(MoversLevel().dump(), kFile, &error);
    ASSERT_TRUE(level) << error;
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(level->monsters.size(), 1u);
    EXPECT_EQ(level->monsters[0].sprite, "monster_bull");
    EXPECT_EQ(level->monsters[0].route.size(), 3u);
    EXPECT_EQ(level->monsters[0].loop, engine::PathLoop::Loop);
    EXPECT_EQ(level->monsters[0].speed, 1.5f);
    EXPECT_EQ(level->platforms[0].to, (engine::Vec2{2, -1}));
    EXPECT_TRUE(level->platforms[0].box);
    ASSERT_TRUE(level->bus);
    EXPECT_FALSE(level->bus->leaveY);  // leaves along the stop's y
    EXPECT_EQ(level->decorations[0].motion, game::DecorationMotion::Loop);
    EXPECT_EQ(level->decorations[1].motion, game::DecorationMotion::Rotate);
    EXPECT_EQ(level->decorations[1].time, 1.5f);
}

struct BadMover {
    const char* name;
    std::function<void(Json&)> spoil;
    const char* error;
};

class LevelMoversParserErrorTest : public ::testing::TestWithParam<BadMover> {};

// The whole message is compared, not a part of it. StillMonster, for one, must give "LEVEL:
// content/levels/level_40.json: monsters[0].speed: must be above 0".
TEST_P(LevelMoversParserErrorTest, RefusedWithFileObjectAndField) {
    Json level = MoversLevel();
    GetParam().spoil(level);
    std::string error;
    EXPECT_FALSE(game::ParseLevel(level.dump(), kFile, &error));
    EXPECT_EQ(error, std::string("LEVEL: ") + kFile + ": " + GetParam().error);
}

// Each row makes a single change to a level that otherwise parses, so the message can only come
// from that change.
const BadMover kBadMovers[] = {
    {"MonsterWithoutRoute", [](Json& j) { j["monsters"][0].erase("route"); },
     "monsters[0].route: missing"},
    {"RouteOfOnePoint",
     [](Json& j) {
         // The double braces make a list holding one point, [[0, 0]], so the count is wrong while
         // the point itself is well formed.
         j["monsters"][0]["route"] = {{0, 0}};
     },
     "monsters[0].route: must be a list of at least 2 points"},
    {"RouteUnderTheTitle",
     [](Json& j) {
         // x = 2 is within 2.5 and only y = 3.2 passes the limit of 2.7. Route points are counted
         // from 0, so the second one is route[1].
         j["monsters"][0]["route"][1] = {2, 3.2};
     },
     "monsters[0].route[1]: (2, 3.2) is outside the play area (x -2.5 to 2.5, y -4.3 to 2.7: "
     "below the title)"},
    {"UnknownLoop", [](Json& j) { j["monsters"][0]["loop"] = "circle"; },
     "monsters[0].loop: unknown loop 'circle' (pingpong, loop or once)"},
    {"StillMonster", [](Json& j) { j["monsters"][0]["speed"] = 0; },
     "monsters[0].speed: must be above 0"},
    {"MisspeltMonsterMember", [](Json& j) { j["monsters"][0]["sped"] = 1; },
     "monsters[0]: unknown member 'sped'"},
    {"PlatformWithoutEnd", [](Json& j) { j["platforms"][0].erase("to"); },
     "platforms[0].to: missing"},
    {"PlatformNoTime", [](Json& j) { j["platforms"][0]["time"] = -1; },
     "platforms[0].time: must be above 0"},
    {"BusNotAnObject", [](Json& j) { j["bus"] = Json::array(); }, "bus: must be an object"},
    {"BusWithoutStop", [](Json& j) { j["bus"].erase("stop"); }, "bus.stop: missing"},
    {"BusFacingSideways", [](Json& j) { j["bus"]["dirStart"] = 0; },
     "bus.dirStart: must be 1 (facing left) or -1 (facing right)"},
    {"BusLeavingNowhere", [](Json& j) { j["bus"]["leaveY"] = "down"; },
     "bus.leaveY: must be a number"},
    {"UnknownMotion", [](Json& j) { j["decorations"][0]["motion"] = "spin"; },
     "decorations[0].motion: unknown motion 'spin' (rotate, loop or slide)"},
    {"LoopGoingNowhere", [](Json& j) { j["decorations"][0].erase("to"); },
     "decorations[0].to: missing"},
    {"RotationGoingSomewhere",
     [](Json& j) {
         // The point is well formed and inside the play area, so what is refused is having a "to"
         // at all beside the motion "rotate".
         j["decorations"][1]["to"] = {0, 0};
     },
     "decorations[1].to: a rotating decoration goes nowhere"},
    {"DecorationsNotAList", [](Json& j) { j["decorations"] = Json::object(); },
     "decorations: must be a list"},
};

// The row's name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, LevelMoversParserErrorTest, ::testing::ValuesIn(kBadMovers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
