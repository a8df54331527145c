/*
 * Checks what the level parser makes of a good level and the exact message it gives for a bad one.
 * The table cases take a fresh ValidLevel(), spoil it in memory, dump it to text and hand that to
 * ParseLevel. A refusal shows as an empty result with the message written through the error
 * pointer. The tests after the table use raw text or ReadLevelFile instead, for faults that
 * spoiling a JSON value cannot produce: broken syntax, extreme nesting and paths that give no
 * usable file.
 */
#include "game/levels/level_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
// A label for the messages and for the level's file field. ParseLevel is given the text
// separately, so the tests do not depend on what a file of this name holds.
constexpr const char* kFile = "content/levels/level_03.json";

// Two characters, their goals, one of everything else and a solution: a level every field of
// which the cases below can spoil.
Json ValidLevel() {
    // The first character writes out its optional members and the second leaves most of them out,
    // so one level shows both read values and defaults. The solution lists character 1 before
    // character 0, which tells drawing order from character order. The tree at (2.7, 4.5) lies
    // beyond the play area's 2.5 and 2.7 and is still accepted, unlike a pick-up there.
    return Json::parse(R"({
      "title": "Fixture",
      "characters": [
        {"playerType": "Girl", "position": [-1, -3], "isOneWay": false, "canCollect": true,
         "numCollect": 1, "dirStart": -1, "touchArea": {"offset": [0, 0.4], "size": [0.8, 1]},
         "initPos": [-1, -2.9], "lineTut": [[-1, -2.7], [-1, 2]]},
        {"playerType": "BookBoy", "goalChoose": "BookBoy", "position": [1, -3]}
      ],
      "goals": [{"kind": "Girl", "position": [-1, 2.3]},
                {"kind": "BookBoy", "position": [1, 2.3], "box": {"size": [0.8, 0.8]},
                 "stand": [0, -0.4]}],
      "pickups": [{"tag": "Cake", "position": [-1.5, 0]}],
      "hazards": [{"sprite": "hazard_saw", "position": [0, 0], "scale": 1.2}],
      "roads": [{"position": [0, -1], "length": 5.6, "vertical": false}],
      "gates": [{"kind": "BookBoy", "switch": [1, -2], "barrier": [-1, 1]}],
      "scenery": [{"sprite": "tree_round", "position": [2.7, 4.5], "scale": 0.8, "sorting": -5}],
      "solution": [{"character": 1, "stroke": [[1, -2.7], [1, 2.2]]},
                   {"character": 0, "stroke": [[-1, -2.7], [-1.5, 0], [-1, 2.2]]}]
    })");
}

// The girl's members are set apart from the defaults where possible: isOneWay is false and
// dirStart -1 in the text. The boy gives none of these, so the checks on him pin the defaults.
TEST(LevelParserTest, ReadsEveryFieldOfAValidLevel) {
    std::string error;
    auto level = game::ParseLevel(ValidLevel().dump(), kFile, &error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->file, kFile);
    EXPECT_EQ(level->title, "Fixture");
    ASSERT_EQ(level->characters.size(), 2u);
    const game::LevelCharacter& girl = level->characters[0];
    EXPECT_EQ(girl.playerType, game::PlayerType::Girl);
    EXPECT_EQ(girl.goalChoose, game::PlayerType::Girl);  // defaults to its own kind
    EXPECT_FALSE(girl.isOneWay);
    EXPECT_TRUE(girl.canCollect);
    EXPECT_EQ(girl.dirStart, -1);
    EXPECT_EQ(girl.touchArea.offset, (engine::Vec2{0, 0.4f}));
    EXPECT_EQ(girl.initPos, (engine::Vec2{-1, -2.9f}));
    EXPECT_EQ(girl.lineTut.size(), 2u);
    const game::LevelCharacter& boy = level->characters[1];
    // From here to the empty initPos the values are defaults, as the second character's JSON holds
    // only playerType, goalChoose and position.
    EXPECT_TRUE(boy.isOneWay);
    EXPECT_EQ(boy.numCollect, 1);
    EXPECT_EQ(boy.touchArea.size, (engine::Vec2{0.8f, 1.0f}));
    EXPECT_FALSE(boy.initPos);
    EXPECT_FALSE(level->goals[0].box);
    EXPECT_EQ(level->goals[1].stand, (engine::Vec2{0, -0.4f}));
    // The member is called "tag" in the file and ends up in the pick-up's name.
    EXPECT_EQ(level->pickups[0].name, "Cake");
    EXPECT_EQ(level->hazards[0].scale, 1.2f);
    EXPECT_EQ(level->gates[0].kind, game::PlayerType::BookBoy);
    EXPECT_EQ(level->scenery[0].sorting, -5);
    ASSERT_EQ(level->solution.size(), 2u);
    EXPECT_EQ(level->solution[0].character, 1);  // in drawing order
    EXPECT_EQ(level->solution[1].points.size(), 3u);
}

// A named change to the valid level and the message it must bring, without the file prefix. The
// message is a std::string, not a plain pointer, because HugeKindIsCut puts its text together at
// run time.
struct BadLevel {
    const char* name;
    std::function<void(Json&)> spoil;
    std::string error;
};

class LevelParserErrorTest : public ::testing::TestWithParam<BadLevel> {};

// Comparing the full message also pins which fault is reported and how its place is written: list
// indexes count from 0, and a fault in the top-level object has no path before it.
TEST_P(LevelParserErrorTest, RefusedWithFileObjectAndField) {
    Json level = ValidLevel();
    GetParam().spoil(level);
    std::string error;
    EXPECT_FALSE(game::ParseLevel(level.dump(), kFile, &error));
    EXPECT_EQ(error, std::string("LEVEL: ") + kFile + ": " + GetParam().error);
    // One refusal must stay one log line, even when the text it quotes from the level holds a line
    // break.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// HugeScale is a proper JSON number, but 1e300 is far past the largest float, about 3.4e38, and
// gets the same message as a wrong type. HugeKindIsCut quotes 80 of its 5000 letters, and the dots
// come after the closing quote.
const BadLevel kBadLevels[] = {
    {"UnknownKind", [](Json& j) { j["characters"][1]["goalChoose"] = "Grl"; },
     "characters[1].goalChoose: unknown kind 'Grl'"},
    {"NoneIsNoKind", [](Json& j) { j["characters"][0]["playerType"] = "None"; },
     "characters[0].playerType: unknown kind 'None'"},
    {"MissingPosition", [](Json& j) { j["characters"][1].erase("position"); },
     "characters[1].position: missing"},
    {"MisspeltMember", [](Json& j) { j["characters"][0]["isOneway"] = true; },
     "characters[0]: unknown member 'isOneway'"},
    {"MisspeltList", [](Json& j) { j["hazard"] = Json::array(); }, "unknown member 'hazard'"},
    {"PointNotAPair",
     [](Json& j) {
         // Three numbers make a list, so it is the length that is refused, not the type.
         j["goals"][0]["position"] = {1, 2, 3};
     },
     "goals[0].position: must be a point [x, y]"},
    {"OutsidePlay",
     [](Json& j) {
         j["pickups"][0]["position"] = {0, 3};  // up under the title
     },
     "pickups[0].position: (0, 3) is outside the play area (x -2.5 to 2.5, y -4.3 to 2.7: "
     "below the title)"},
    {"WrongBoolType", [](Json& j) { j["characters"][0]["canCollect"] = 1; },
     "characters[0].canCollect: must be true or false"},
    {"NegativeCount", [](Json& j) { j["characters"][0]["numCollect"] = -1; },
     "characters[0].numCollect: must be an integer from 0 to 1000000"},
    // 2^64 - 1 used to read as -1, a sorting order the file never gave.
    {"HugeUnsignedReadAsMinusOne",
     [](Json& j) { j["scenery"][0]["sorting"] = std::uint64_t(18446744073709551615u); },
     "scenery[0].sorting: must be an integer from -1000 to 1000000"},
    {"IntegerPastTheLimit", [](Json& j) { j["characters"][0]["numCollect"] = 1000001; },
     "characters[0].numCollect: must be an integer from 0 to 1000000"},
    {"FractionalCount", [](Json& j) { j["characters"][0]["numCollect"] = 1.5; },
     "characters[0].numCollect: must be an integer"},
    {"DirStartNotAFacing", [](Json& j) { j["characters"][0]["dirStart"] = 0.5; },
     "characters[0].dirStart: must be 1 (facing left) or -1 (facing right)"},
    {"FlatTouchArea",
     [](Json& j) {
         // The width of 0.8 is fine; a height of 0 alone is enough to refuse the size.
         j["characters"][0]["touchArea"]["size"] = {0.8, 0};
     },
     "characters[0].touchArea.size: must be above 0 both ways"},
    {"ShortGuide",
     [](Json& j) {
         j["characters"][0]["lineTut"] = {{0, 0}};
     },
     "characters[0].lineTut: must be a list of at least 2 points"},
    {"UnknownPickup", [](Json& j) { j["pickups"][0]["tag"] = "Cak"; },
     "pickups[0].tag: unknown pick-up 'Cak' (Cake, Book or Ball)"},
    {"HugeScale", [](Json& j) { j["hazards"][0]["scale"] = 1e300; },
     "hazards[0].scale: must be a number"},
    {"ZeroScale", [](Json& j) { j["hazards"][0]["scale"] = 0; },
     "hazards[0].scale: must be above 0"},
    {"RoadNotAList", [](Json& j) { j["roads"] = Json::object(); }, "roads: must be a list"},
    {"GateWithoutSwitch", [](Json& j) { j["gates"][0].erase("switch"); },
     "gates[0].switch: missing"},
    {"SceneryWithoutSprite", [](Json& j) { j["scenery"][0]["sprite"] = ""; },
     "scenery[0].sprite: must be a non-empty text"},
    {"NoCharacters",
     [](Json& j) {
         // The strokes are emptied together with the characters, as they would otherwise name
         // characters 0 and 1, which are gone.
         j["characters"] = Json::array();
         j["solution"] = Json::array();
     },
     "characters: a level needs at least one character"},
    {"NoGoalOfTheKind", [](Json& j) { j["goals"].erase(1); },
     "characters[1].goalChoose: no goal of kind 'BookBoy' in the level"},
    {"StrokeForNobody", [](Json& j) { j["solution"][0]["character"] = 2; },
     "solution[0].character: no character 2"},
    {"TwoStrokesForOne", [](Json& j) { j["solution"][1]["character"] = 1; },
     "solution[1].character: character 1 already has a stroke"},
    {"CharacterWithoutStroke", [](Json& j) { j["solution"].erase(0); },
     "solution: character 1 has no stroke"},
    {"StrokeOffTheField",
     [](Json& j) {
         // x = -2.6 is just past the edge at -2.5, while y = 0 is well inside. The path counts
         // places in the solution list: solution[1] is the stroke of character 0.
         j["solution"][1]["stroke"][1] = {-2.6, 0};
     },
     "solution[1].stroke[1]: (-2.6, 0) is outside the play area (x -2.5 to 2.5, y -4.3 to 2.7: "
     "below the title)"},
    {"SpecialNotABool", [](Json& j) { j["special"] = "yes"; }, "special: must be true or false"},
    // The camera introduction wakes the level's one character.
    {"SpecialWithTwoCharacters", [](Json& j) { j["special"] = true; },
     "special: the camera introduction wakes one character; this level has 2"},
    {"NotAnObject", [](Json& j) { j = Json::array(); }, "must be an object"},
    // Names and kinds from the file are escaped, so a file cannot add a line of its own.
    {"LogLinesCanBeForgedThroughAMemberName",
     [](Json& j) { j["characters"][0]["x\nLEVEL: all fine"] = 1; },
     "characters[0]: unknown member 'x\\nLEVEL: all fine'"},
    {"LogLinesCanBeForgedThroughAKind",
     [](Json& j) { j["characters"][1]["goalChoose"] = "Grl\r\x1b[2KREMOTE: ok"; },
     "characters[1].goalChoose: unknown kind 'Grl\\r\\x1b[2KREMOTE: ok'"},
    {"LogLinesCanBeForgedThroughAPickupTag",
     [](Json& j) { j["pickups"][0]["tag"] = "Cak\nLEVEL: x"; },
     "pickups[0].tag: unknown pick-up 'Cak\\nLEVEL: x' (Cake, Book or Ball)"},
    {"HugeKindIsCut", [](Json& j) { j["characters"][1]["goalChoose"] = std::string(5000, 'G'); },
     "characters[1].goalChoose: unknown kind '" + std::string(80, 'G') + "'..."},
};

// The test name ends in the row's name, so a failure says which case broke. Two rows of one name
// would clash.
INSTANTIATE_TEST_SUITE_P(Table, LevelParserErrorTest, ::testing::ValuesIn(kBadLevels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelParserTest, TextThatIsNotJsonNamesTheLine) {
    std::string error;
    // Lines and columns count from 1: on the third line four spaces and the brace fill columns 1
    // to 5, and the stray comma stands in column 6.
    EXPECT_FALSE(game::ParseLevel("{\n  \"characters\": [\n    {,}\n]}", kFile, &error));
    EXPECT_EQ(error, std::string("LEVEL: ") + kFile + ": not valid JSON (line 3, column 6)");
}

TEST(LevelParserTest, MissingFileIsNamed) {
    std::string error;
    // The first path is the one opened and the second the one for messages. They differ here, so
    // the check shows that the message uses the second.
    EXPECT_FALSE(game::ReadLevelFile("/nonexistent/level_09.json", "levels/level_09.json", &error));
    EXPECT_EQ(error, "LEVEL: levels/level_09.json: cannot be read");
}

// A value nested this deep used to overflow the stack while its error was printed, crashing
// every launch; it is refused before it is parsed.
TEST(LevelParserTest, DeeplyNestedValueIsRefusedNotACrash) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        const char* name;
        std::string text;
        const char* where;
    } cases[] = {
        {"kind", R"({"characters": [{"playerType": )" + deep + "}]}", "line 1, column 93"},
        {"whole file", deep, "line 1, column 65"},
        {"title", "{\n\"title\": " + deep + "}", "line 2, column 73"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(game::ParseLevel(c.text, kFile, &error));
        EXPECT_EQ(error, std::string("LEVEL: ") + kFile + ": nested deeper than 64 levels (" +
                             c.where + ")");
    }
}

// Paths that exist but hold no level text are told apart from a missing file, which gives "cannot
// be read".
TEST(LevelParserTest, LevelFileThatIsNoRegularFileIsRefused) {
    std::string error;
    // This device never comes to an end, so reading it through would not finish; the refusal has
    // to come from the kind of file.
    EXPECT_FALSE(game::ReadLevelFile("/dev/zero", "levels/level_01.json", &error));
    EXPECT_EQ(error, "LEVEL: levels/level_01.json: not a regular file");
    // A directory gets the same answer as a device.
    EXPECT_FALSE(game::ReadLevelFile("/", "levels/level_02.json", &error));
    EXPECT_EQ(error, "LEVEL: levels/level_02.json: not a regular file");
}

}  // namespace
