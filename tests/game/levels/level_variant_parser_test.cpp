/*
 * Feeds level JSON to the parser and the level builder and checks both what is read and what is
 * refused. The tests start from the valid document in VariantLevel; each table row spoils a fresh
 * copy of it and states the message expected. A fault that shows in the file alone is refused by
 * ParseLevel, while one that only matters for the chosen variant must get through ParseLevel and
 * be refused by BuildLevelTemplate. Both stages prefix their messages with "LEVEL: " and the file
 * path, so the tables hold only the rest.
 */
#include "game/levels/level_variant_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "game/levels/art_catalog.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_parser.h"

namespace {

using Json = nlohmann::json;
// The tests hand ParseLevel the text itself; this path comes back inside each expected message.
constexpr const char* kFile = "content/levels/level_16.json";

// Two characters in a group, a saucer, a toilet and a fire: every member the later chapters add.
Json VariantLevel() {
    // Parsed anew on each call, so a test may spoil its copy without touching another's. Indexes
    // count from 0: the first character's "saucer": 1 means the second saucer, and the groups and
    // the solution name characters 0 to 2. Optional members are left out in places on purpose of
    // the tests below, which check the defaults, and several table rows rely on exact positions
    // here.
    return Json::parse(R"({
      "variant": "groups",
      "characters": [
        {"playerType": "Girl", "position": [-1, -3], "items": ["Cake", "Pie"], "saucer": 1},
        {"playerType": "Girl", "position": [1, -3]},
        {"playerType": "BookBoy", "position": [0, -3]}
      ],
      "goals": [{"kind": "Girl", "position": [0, 2.2]}],
      "toilets": [{"kind": "BookBoy", "position": [-1.5, 2.1], "stand": [0.5, -0.4]}],
      "fires": [{"kind": "BookBoy", "position": [1.5, 0], "spot": [0.5, -0.5]}],
      "pickups": [{"tag": "Cake", "name": "Pie", "sprite": "pickup_book", "position": [0, 0]}],
      "saucers": [{"position": [-1, 3.2]}, {"position": [1, 3.2], "stand": [1, 1.7], "time": 20}],
      "groups": [{"timeMove": 1.5, "characters": [0, 1]}, {"characters": [2]}],
      "solution": [{"character": 0, "stroke": [[-1, -2.7], [0, 2.1]]},
                   {"character": 1, "stroke": [[1, -2.7], [0, 2.1]]},
                   {"character": 2, "stroke": [[0, -2.7], [-1.5, 2.1]]}]
    })");
}

// The sizes are checked with ASSERT before the lists they guard are indexed, so a short list ends
// the test instead of reading past its end.
TEST(LevelVariantParserTest, ReadsTheMembersOfTheLaterChapters) {
    std::string error;
    auto level = game::ParseLevel(VariantLevel().dump(), kFile, &error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->variant, game::LevelVariant::Groups);
    EXPECT_EQ(level->characters[0].items, (std::vector<std::string>{"Cake", "Pie"}));
    EXPECT_EQ(level->characters[0].saucer, 1);
    // Character 1 states no saucer and gets 0, the index of the first one.
    EXPECT_EQ(level->characters[1].saucer, 0);
    ASSERT_EQ(level->goals.size(), 3u);  // the house, then the toilet, then the fire
    EXPECT_EQ(level->goals[1].look, game::GoalLook::Toilet);
    EXPECT_EQ(level->goals[1].stand, (engine::Vec2{0.5f, -0.4f}));
    EXPECT_EQ(level->goals[2].look, game::GoalLook::Fire);
    EXPECT_EQ(level->goals[2].spot, (engine::Vec2{0.5f, -0.5f}));
    EXPECT_EQ(level->pickups[0].sprite, "pickup_book");
    ASSERT_EQ(level->saucers.size(), 2u);
    // The first saucer gives neither time nor stand: the countdown falls back to 12, and the stand
    // stays unset rather than becoming the point (0, 0).
    EXPECT_EQ(level->saucers[0].time, 12);
    EXPECT_FALSE(level->saucers[0].stand);
    EXPECT_EQ(level->saucers[1].time, 20);
    ASSERT_EQ(level->groups.size(), 2u);
    EXPECT_EQ(level->groups[0].timeMove, 1.5f);
    // The second group has no timeMove, which reads as no delay.
    EXPECT_EQ(level->groups[1].timeMove, 0);
    EXPECT_EQ(level->groups[0].characters, (std::vector<int>{0, 1}));
}

// The variant is optional: without it the parse still succeeds and the field stays empty, which
// callers can tell apart from a stated "plain".
TEST(LevelVariantParserTest, AFileWithoutAVariantLeavesItToTheChapter) {
    Json j = VariantLevel();
    j.erase("variant");
    std::string error;
    auto level = game::ParseLevel(j.dump(), kFile, &error);
    ASSERT_TRUE(level) << error;
    EXPECT_FALSE(level->variant);
}

// One row: name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores; spoil edits a valid document in place; error is the message after the path.
struct BadMember {
    const char* name;
    std::function<void(Json&)> spoil;
    const char* error;
};

// Carries no state; it exists so that the table can be attached to a suite.
class LevelVariantErrorTest : public ::testing::TestWithParam<BadMember> {};

// The whole message is compared, so a change of wording in the parser breaks rows here. A row
// should bring in a single fault, since only one message is expected.
TEST_P(LevelVariantErrorTest, RefusedWithFileObjectAndField) {
    Json level = VariantLevel();
    GetParam().spoil(level);
    std::string error;
    EXPECT_FALSE(game::ParseLevel(level.dump(), kFile, &error));
    EXPECT_EQ(error, std::string("LEVEL: ") + kFile + ": " + GetParam().error);
}

// The messages address the faulty member by its path, with list indexes from 0, so a row that
// spoils entry 1 expects [1]. A value of the wrong type may still be quoted: the number 2 as
// variant is reported as '2'.
const BadMember kBadMembers[] = {
    {"UnknownVariant", [](Json& j) { j["variant"] = "ufo"; },
     "variant: unknown variant 'ufo' (plain, saucer, groups, toilet or fire)"},
    {"VariantNotAText", [](Json& j) { j["variant"] = 2; },
     "variant: unknown variant '2' (plain, saucer, groups, toilet or fire)"},
    {"SaucerWithoutPosition", [](Json& j) { j["saucers"][0].erase("position"); },
     "saucers[0].position: missing"},
    {"SaucerStandOffTheField",
     [](Json& j) {
         // x = 1 lies within -2.5 to 2.5, but y = 3.5 is above 2.7. The limit concerns the stand:
         // the saucers' own positions at y = 3.2 are accepted in the valid document.
         j["saucers"][1]["stand"] = {1, 3.5};
     },
     "saucers[1].stand: (1, 3.5) is outside the play area (x -2.5 to 2.5, y -4.3 to 2.7: below "
     "the title)"},
    {"CountdownOfNoTime", [](Json& j) { j["saucers"][0]["time"] = 0; },
     "saucers[0].time: must be above 0"},
    {"MisspeltSaucerMember", [](Json& j) { j["saucers"][0]["timer"] = 5; },
     "saucers[0]: unknown member 'timer'"},
    {"NoSaucerOfThatNumber", [](Json& j) { j["characters"][0]["saucer"] = 2; },
     "characters[0].saucer: no saucer 2"},
    {"NegativeDelay", [](Json& j) { j["groups"][0]["timeMove"] = -1; },
     "groups[0].timeMove: must be 0 or more seconds"},
    {"DelayNotANumber", [](Json& j) { j["groups"][0]["timeMove"] = "1"; },
     "groups[0].timeMove: must be a number"},
    {"EmptyGroup", [](Json& j) { j["groups"][1]["characters"] = Json::array(); },
     "groups[1].characters: must be a list of at least one character index"},
    {"GroupOfNobody", [](Json& j) { j["groups"][1]["characters"] = {5}; },
     "groups[1].characters[0]: no character 5"},
    {"GroupIndexNotAnInteger", [](Json& j) { j["groups"][1]["characters"] = {1.5}; },
     "groups[1].characters[0]: must be a character index"},
    {"InTwoGroups",
     [](Json& j) {
         // Group 0 already holds 0 and 1. In this list 2 is fine at index 0 and 1 is the repeat at
         // index 1, so the message points at characters[1] and names the group that came first.
         j["groups"][1]["characters"] = {2, 1};
     },
     "groups[1].characters[1]: character 1 is already in group 0"},
    {"FourItems",
     [](Json& j) {
         // One more than the limit of three; the error is put on the list, not on its fourth
         // entry.
         j["characters"][0]["items"] = {"a", "b", "c", "d"};
     },
     "characters[0].items: must be a list of 1 to 3 item names"},
    {"ItemWithoutName",
     [](Json& j) {
         // A braced pair of strings becomes a JSON array here, not an object with one key. The
         // first name passes, so the message carries index 1.
         j["characters"][0]["items"] = {"Cake", ""};
     },
     "characters[0].items[1]: must be a non-empty text"},
    {"ToiletOfNoKind", [](Json& j) { j["toilets"][0]["kind"] = "Boy"; },
     "toilets[0].kind: unknown kind 'Boy'"},
    {"ToiletWithASpot",
     [](Json& j) {
         // The point itself is well formed, so what is refused is the member's presence on a
         // toilet, not its shape.
         j["toilets"][0]["spot"] = {0, 0};
     },
     "toilets[0].spot: only a fire has a spot"},
    {"FireSpotNotAPoint", [](Json& j) { j["fires"][0]["spot"] = 1; },
     "fires[0].spot: must be a point [x, y]"},
    {"FiresNotAList", [](Json& j) { j["fires"] = Json::object(); }, "fires: must be a list"},
    {"EmptyPickupSprite", [](Json& j) { j["pickups"][0]["sprite"] = ""; },
     "pickups[0].sprite: must be a non-empty text"},
};

// Names the cases after their rows, as in
// Table/LevelVariantErrorTest.RefusedWithFileObjectAndField/EmptyGroup, so that a failure shows
// its row and a filter can pick it.
INSTANTIATE_TEST_SUITE_P(Table, LevelVariantErrorTest, ::testing::ValuesIn(kBadMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// Shaped like BadMember, but spoil must leave a document that still parses, because the error is
// expected from the build.
struct UnplayableVariant {
    const char* name;
    std::function<void(Json&)> spoil;
    const char* error;
};

class LevelVariantBuildErrorTest : public ::testing::TestWithParam<UnplayableVariant> {
  protected:
    // Declared before the runtime, which is constructed from it: members are built in this order
    // and destroyed in reverse, so the platform outlives the runtime.
    engine::Platform platform;
    engine::Runtime runtime{platform};
};

// What only the variant makes wrong is refused when the level is built, before anything is.
TEST_P(LevelVariantBuildErrorTest, RefusedBeforeAnythingIsBuilt) {
    std::string error;
    const game::ArtManifest* art = game::CurrentArt(&error);
    ASSERT_NE(art, nullptr) << error;
    Json j = VariantLevel();
    GetParam().spoil(j);
    auto level = game::ParseLevel(j.dump(), kFile, &error);
    // Fixes the border between the two stages: if the parser began to refuse such a level itself,
    // the row would stop here.
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(game::BuildLevelTemplate(*level, *art, nullptr, "level_16", &error), nullptr);
    EXPECT_EQ(error, std::string("LEVEL: ") + kFile + ": " + GetParam().error);
}

// Each row leaves the members valid on their own but at odds with the variant. Removing group 1
// leaves character 2 in no group; switching to "toilet" leaves the Girl characters with a house,
// as the only toilet is of kind BookBoy.
const UnplayableVariant kUnplayable[] = {
    {"GroupLevelWithALoner", [](Json& j) { j["groups"].erase(1); },
     "characters[2]: a groups level: every character belongs to a group"},
    {"SaucerLevelWithoutASaucer",
     [](Json& j) {
         // The character's saucer number has to go together with the list, or it would name a
         // saucer that does not exist and the parser would refuse the file first.
         j["variant"] = "saucer";
         j.erase("saucers");
         j["characters"][0].erase("saucer");
     },
     "saucers: a saucer level needs a saucer"},
    {"ToiletLevelWithAHouse", [](Json& j) { j["variant"] = "toilet"; },
     "characters[0].goalChoose: a toilet level needs a toilet of kind 'Girl'"},
    {"FireLevelWithAToiletOnly",
     [](Json& j) {
         // With everyone turned into a BookBoy, a house and a toilet of that kind are both there
         // and only the fire is missing. This shows that other goals of the right kind do not
         // stand in for it.
         j["variant"] = "fire";
         j["goals"][0]["kind"] = "BookBoy";
         j["fires"].erase(0);
         j["characters"][0]["playerType"] = "BookBoy";
         j["characters"][1]["playerType"] = "BookBoy";
     },
     "characters[0].goalChoose: a fire level needs a fire of kind 'BookBoy'"},
};

// Row names serve as test names here too, with the same limits on their characters.
INSTANTIATE_TEST_SUITE_P(Table, LevelVariantBuildErrorTest, ::testing::ValuesIn(kUnplayable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
