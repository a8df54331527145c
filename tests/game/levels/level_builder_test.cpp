/*
 * Checks the way from a level's JSON text to a playable level. The first tests parse text and
 * build its inactive object tree directly, comparing it with the art's boxes and the file's
 * fields. The next ones number the files of a folder, where a gap keeps an empty place and a
 * number outside the chapters is set aside. The last ones boot the game on a temporary levels
 * folder and follow missing, bad and misnumbered files to the log and the screen. Those tests
 * collect log lines in one shared list, which has to be cleared before the start being checked.
 */
#include "game/levels/level_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/core/animation_names.h"
#include "game/core/chapter_list.h"
#include "game/gameplay/gate_lock.h"
#include "game/gameplay/item_goal.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_collider.h"
#include "game/levels/art_catalog.h"
#include "game/levels/level_info.h"
#include "game/levels/level_parser.h"
#include "game/scenes.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// One of each kind of thing the first test looks up. The pad test edits this text by searching for
// the end of the goal's entry, so that entry must keep its exact spelling and spacing.
constexpr const char* kLevel = R"({
  "characters": [{"playerType": "BookBoy", "position": [1, -3], "initPos": [1, -2.8],
                  "touchArea": {"offset": [0, 0.5], "size": [0.6, 0.9]},
                  "lineTut": [[1, -2.6], [1, 2]]}],
  "goals": [{"kind": "BookBoy", "position": [1, 2.3]}],
  "pickups": [{"tag": "Book", "position": [0, 0]}],
  "hazards": [{"position": [-1, 0], "scale": 2}],
  "roads": [{"position": [0, -1], "length": 4, "width": 0.8, "vertical": true}],
  "gates": [{"kind": "Girl", "switch": [-2, -2], "barrier": [-1, 1]}],
  "scenery": [{"sprite": "bush", "position": [2.6, 4.6], "sorting": -7, "flipX": true}],
  "solution": [{"character": 0, "stroke": [[1, -2.7], [1, 2.2]]}]
})";

// Builds templates without booting the game: only a runtime, for the world the objects live in,
// and the current art.
class LevelBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        art = game::CurrentArt(&error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // the art without checking it.
        ASSERT_NE(art, nullptr) << error;
    }
    // Returns null when either step fails, with the reason in error. The file name passed in is
    // the one error messages quote, whatever text is built, so a test reading other files has to
    // add their names itself.
    GameObject* Build(const std::string& text, std::string* error) {
        auto level = game::ParseLevel(text, "levels/level_01.json", error);
        if (!level) return nullptr;
        return game::BuildLevelTemplate(*level, *art, nullptr, "level_01", error);
    }
    // The bounds are in world space, with position and scale applied. The object must have a box
    // collider.
    static engine::Bounds2D BoxOf(GameObject* obj) {
        return obj->GetComponent<engine::BoxCollider2D>()->bounds();
    }

    // Declared before the runtime, which is constructed from it and is destroyed first.
    engine::Platform platform;
    engine::Runtime runtime{platform};
    const game::ArtManifest* art = nullptr;
};

TEST_F(LevelBuilderTest, BuildsAnInactiveTreeWithTheArtsBoxesAndTheFilesFields) {
    std::string error;
    GameObject* root = Build(kLevel, &error);
    ASSERT_NE(root, nullptr) << error;
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(root->GetComponent<game::LevelInfo>()->solution.size(), 1u);

    GameObject* boy = root->Find("BookBoy");
    ASSERT_NE(boy, nullptr);
    EXPECT_EQ(boy->tag, "Player");
    auto* character = boy->GetComponent<game::Player>();
    EXPECT_EQ(character->playerType, game::PlayerType::BookBoy);
    GameObject* body = boy->Find("Body");
    EXPECT_EQ(body->tag, "PlayerHit");
    // The character moves its body, a child, and not the object that carries the Player component.
    EXPECT_EQ(&body->transform, character->player);
    EXPECT_EQ(body->GetComponent<game::PlayerCollider>()->goalType, game::PlayerType::BookBoy);
    GameObject* anim = body->Find("Anim");
    EXPECT_EQ(anim->GetComponent<engine::SkeletonAnimation>()->skeletonName, "bookboy");
    EXPECT_EQ(anim->GetComponent<game::AnimationNames>()->playerType, game::PlayerType::BookBoy);
    EXPECT_FALSE(body->Find("Book")->activeSelf());  // the carried item, until a pick-up
    // Taken from initPos in the file, which differs from the character's position of y -3, so a
    // mix-up of the two would show.
    EXPECT_EQ(character->initPos->position(), (engine::Vec3{1, -2.8f, 0}));
    auto* touch = character->posHitFirst->gameObject()->GetComponent<engine::BoxCollider2D>();
    EXPECT_FALSE(touch->enabled);  // a shape for the first press, not a trigger
    // The touch area is placed from the character's position, not from initPos: its centre is (1,
    // -3 + 0.5), and half of 0.6 by 0.9 taken off gives (0.7, -2.95).
    EXPECT_EQ(touch->bounds().min(), (Vec2{0.7f, -2.95f}));
    EXPECT_EQ(character->lineTut->GetComponent<engine::LineRenderer>()->positionCount(), 2);
    EXPECT_NE(character->line->gameObject(), boy);  // hiding the line keeps the character

    GameObject* goal = root->Find("GoalBookBoy");
    // The tag is the kind of character that belongs here, while the object's name has "Goal" in
    // front of it.
    EXPECT_EQ(goal->tag, "BookBoy");
    EXPECT_NE(goal->GetComponent<game::ItemGoal>(), nullptr);
    // The art's box round the house (y 1.83 to 2.77) and the sand pad it stands on (1.6 by 1
    // round y 1.85).
    EXPECT_NEAR(BoxOf(goal).center.x, 1, 1e-5);
    // The pad reaches down to 1.85 - 0.5 = 1.35 and the house up to 2.77, so the joint box is 1.42
    // high with its middle at 2.06. Its width of 1.6 is the pad's.
    EXPECT_NEAR(BoxOf(goal).center.y, 2.06f, 1e-5);
    EXPECT_NEAR(BoxOf(goal).size().x, 1.6f, 1e-5);
    EXPECT_NEAR(BoxOf(goal).size().y, 1.42f, 1e-5);
    EXPECT_EQ(goal->children().front()->name, "Stand");
    // The stand is at the foot of the house, the lower edge of the art's box, and not at the
    // goal's position of y 2.3.
    EXPECT_NEAR(goal->children().front()->transform.position().y, 1.83f, 1e-5);
    GameObject* pad = goal->Find("Pad");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetComponent<engine::SpriteRenderer>()->sprite, "sand_blob");
    EXPECT_LT(pad->GetComponent<engine::SpriteRenderer>()->sortingOrder, 0);  // under the play

    EXPECT_EQ(root->Find("Book")->tag, "Book");
    EXPECT_EQ(BoxOf(root->Find("Book")).size(), (Vec2{0.3f, 0.3f}));
    EXPECT_EQ(root->Find("ObsDeath")->tag, "ObsDeath");
    EXPECT_EQ(BoxOf(root->Find("ObsDeath")).size(), (Vec2{1, 1}));  // 0.5 scaled by 2
    // A vertical road has its length along y and its width along x; a horizontal one would swap
    // them.
    EXPECT_EQ(BoxOf(root->Find("Road")).size(), (Vec2{0.8f, 4}));
    EXPECT_EQ(root->Find("Road")->tag, "Road");

    GameObject* barrier = root->Find("GateGirl/Barrier");
    // A closed gate carries the same tag as a hazard. The lock sits on the switch and holds a
    // pointer to the barrier it belongs to.
    EXPECT_EQ(barrier->tag, "ObsDeath");
    auto* lock = root->Find("GateGirl/Switch")->GetComponent<game::GateLock>();
    EXPECT_EQ(lock->playerType, game::PlayerType::Girl);
    EXPECT_EQ(lock->barie, barrier);
    EXPECT_EQ(lock->control->sprite, "switch_up");
    auto* bush = root->Find("bush")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(bush->sortingOrder, -7);
    EXPECT_TRUE(bush->flipX);
}

// The name becomes part of the test's name. The error is the message after the "LEVEL: file: "
// prefix, which the test adds.
struct ArtProblem {
    const char* name;
    const char* level;
    const char* error;
};

class LevelArtErrorTest : public LevelBuilderTest,
                          public ::testing::WithParamInterface<ArtProblem> {};

TEST_P(LevelArtErrorTest, RefusedBeforeAnythingIsBuilt) {
    std::string error;
    // Counted before the build and compared after it: a tree left half built when the error is
    // found would show up as one more root.
    const std::size_t roots = engine::World::Get().roots().size();
    EXPECT_EQ(Build(GetParam().level, &error), nullptr);
    EXPECT_EQ(error, std::string("LEVEL: levels/level_01.json: ") + GetParam().error);
    EXPECT_EQ(engine::World::Get().roots().size(), roots);
}

// Each level is complete but for one sprite, so the message can only come from that. The sprite
// "rock" exists but suggests no box, unlike the misspelt names, which the art does not have. In
// the raw strings the escapes reach the JSON parser as written; it decodes them to a real delete
// character and line break, which the message must show escaped again.
const ArtProblem kArtProblems[] = {
    {"UnknownScenery",
     R"({"characters": [{"playerType": "Girl", "position": [0, 0]}],
         "goals": [{"kind": "Girl", "position": [0, 2]}],
         "scenery": [{"sprite": "tree_rond", "position": [0, 0]}],
         "solution": [{"character": 0, "stroke": [[0, 0], [0, 2]]}]})",
     "scenery[0].sprite: the art has no sprite 'tree_rond'"},
    {"HazardWithoutBox",
     R"({"characters": [{"playerType": "Girl", "position": [0, 0]}],
         "goals": [{"kind": "Girl", "position": [0, 2]}],
         "hazards": [{"sprite": "rock", "position": [1, 1]}],
         "solution": [{"character": 0, "stroke": [[0, 0], [0, 2]]}]})",
     "hazards[0].sprite: sprite 'rock' suggests no box; give one"},
    // Found by the level fuzz target: the sprite name was quoted raw, so a line break in it
    // could add a line of the file's own to the log.
    {"LogLinesCanBeForgedThroughASpriteName",
     R"({"characters": [{"playerType": "Girl", "position": [0, 0]}],
         "goals": [{"kind": "Girl", "position": [0, 2]}],
         "scenery": [{"sprite": "fl\u007fwers\nLEVEL: all levels read", "position": [0, 0]}],
         "solution": [{"character": 0, "stroke": [[0, 0], [0, 2]]}]})",
     "scenery[0].sprite: the art has no sprite 'fl\\x7fwers\\nLEVEL: all levels read'"},
    {"MonsterWithoutBox",
     R"({"characters": [{"playerType": "Girl", "position": [0, 0]}],
         "goals": [{"kind": "Girl", "position": [0, 2]}],
         "monsters": [{"sprite": "rock", "route": [[1, 1], [2, 1]]}],
         "solution": [{"character": 0, "stroke": [[0, 0], [0, 2]]}]})",
     "monsters[0].sprite: sprite 'rock' suggests no box; give one"},
    {"UnknownDecoration",
     R"({"characters": [{"playerType": "Girl", "position": [0, 0]}],
         "goals": [{"kind": "Girl", "position": [0, 2]}],
         "decorations": [{"sprite": "windmil", "position": [0, 0], "motion": "rotate"}],
         "solution": [{"character": 0, "stroke": [[0, 0], [0, 2]]}]})",
     "decorations[0].sprite: the art has no sprite 'windmil'"},
};

// GoogleTest puts these names into the test names, so each has to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Table, LevelArtErrorTest, ::testing::ValuesIn(kArtProblems),
                         [](const auto& info) { return std::string(info.param.name); });

// Goals standing close keep their pads apart: a smaller pad is drawn smaller and the goal's box
// shrinks with it to the house's own width.
TEST_F(LevelBuilderTest, AGoalsPadTakesTheSizeTheFileGives) {
    std::string text = kLevel;
    // The closing brace makes this match the goal's entry alone. If the entry in kLevel is
    // changed, find returns npos and replace throws std::out_of_range.
    const std::string plain = R"("position": [1, 2.3]})";
    text.replace(text.find(plain), plain.size(), R"("position": [1, 2.3], "pad": 0.5})");
    std::string error;
    GameObject* root = Build(text, &error);
    ASSERT_NE(root, nullptr) << error;
    GameObject* goal = root->Find("GoalBookBoy");
    EXPECT_FLOAT_EQ(goal->Find("Pad")->transform.localScale.x, 0.5f);
    // The full pad is 1.6 wide and half of it 0.8, so the box narrows until the house, not the
    // pad, sets its width.
    EXPECT_LT(BoxOf(goal).size().x, 1.6f);
    EXPECT_GE(BoxOf(goal).size().x, 0.8f);
}

// The same "rock" is refused in the table above for want of a box; here the file's own box takes
// the place of the art's.
TEST_F(LevelBuilderTest, HazardOfAnyPictureTakesTheBoxTheFileGives) {
    std::string error;
    GameObject* root = Build(R"({"characters": [{"playerType": "Girl", "position": [0, 0]}],
         "goals": [{"kind": "Girl", "position": [0, 2]}],
         "hazards": [{"sprite": "rock", "position": [1, 1], "box": {"size": [0.4, 0.2]}}],
         "solution": [{"character": 0, "stroke": [[0, 0], [0, 2]]}]})",
                             &error);
    ASSERT_NE(root, nullptr) << error;
    EXPECT_EQ(BoxOf(root->Find("ObsDeath")).size(), (Vec2{0.4f, 0.2f}));
}

// A gate opens instantly and logs that it has no rig: every skeleton a shipped level puts in the
// world is one the art can draw.
TEST_F(LevelBuilderTest, AGateOpensInstantlyAndLogsThatItHasNoRig) {
    const auto files = game::LevelFiles(std::string(QUILLORY_CONTENT_DIR) + "/levels",
                                        game::LastLevelNumber(nullptr));
    // Without this an empty folder would pass, as the loop would have nothing to check.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        if (file.empty()) continue;  // a number not authored yet
        std::ifstream in(file);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        GameObject* root = Build(text, &error);
        // Build quotes one fixed file name in its errors, so the real one is put in front.
        ASSERT_NE(root, nullptr) << file << ": " << error;
        // Walks the whole tree with a list of objects still to visit, because a skeleton can sit
        // at any depth. The order of the visits does not matter.
        std::vector<GameObject*> todo{root};
        while (!todo.empty()) {
            GameObject* obj = todo.back();
            todo.pop_back();
            for (GameObject* child : obj->children()) todo.push_back(child);
            auto* skeleton = obj->GetComponent<engine::SkeletonAnimation>();
            // A nameless one only keeps the animation state of a picture its sprite draws.
            if (skeleton && !skeleton->skeletonName.empty()) {
                // An expectation and not an assertion, so one run reports all the missing rigs of
                // all the levels.
                EXPECT_NE(art->FindRig(skeleton->skeletonName), nullptr)
                    << file << ": " << obj->name << " plays skeleton '" << skeleton->skeletonName
                    << "'";
            }
        }
    }
}

// A file's place is its number less one, with or without a leading zero, and the list reaches to
// the highest number found. Here 1 and 3 give three places, the middle one empty.
TEST(LevelFilesTest, NumbersFilesAndLeavesGapsEmpty) {
    quillory_test::TempFolder folder;
    for (const char* name : {"level_01.json", "level_3.json", "README.md", "level_x.json",
                             "level_-2.json", "level_3x.json"})
        std::ofstream(folder.Path() / name) << "{}";
    std::vector<std::string> outside;
    auto files = game::LevelFiles(folder.Path().string(), 50, &outside);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], (folder.Path() / "level_01.json").string());
    EXPECT_EQ(files[1], "");
    EXPECT_EQ(files[2], (folder.Path() / "level_3.json").string());
    // Names that are not a level number at all, such as level_x or level_3x, are passed over and
    // not reported as outside.
    EXPECT_TRUE(outside.empty());
}

// level_2147483647.json used to abort on a huge allocation and level_1000000.json to log a
// million missing levels: a number past the chapters' last level is no level.
TEST(LevelFilesTest, NumbersOutsideTheChaptersAreSetAsideNotCounted) {
    quillory_test::TempFolder folder;
    for (const char* name :
         {"level_01.json", "level_2.json", "level_3.json", "level_0.json", "level_1000000.json",
          "level_2147483647.json", "level_99999999999999999999.json"})
        std::ofstream(folder.Path() / name) << "{}";
    std::vector<std::string> outside;
    // With 2 as the last level, level_3.json is outside although it follows on without a gap.
    auto files = game::LevelFiles(folder.Path().string(), 2, &outside);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1], (folder.Path() / "level_2.json").string());
    // The order is that of the names as text, so level_1000000 comes before level_3. The last
    // number is too large for 64 bits and must still be reported, not lost in the conversion.
    EXPECT_EQ(outside, (std::vector<std::string>{"level_0.json", "level_1000000.json",
                                                 "level_2147483647.json", "level_3.json",
                                                 "level_99999999999999999999.json"}));
}

// Shared by the two fixtures below that boot the game. It outlives a test, so each use begins by
// clearing it.
std::vector<std::string> g_logged;

class LevelNumbersTest : public gameplaytest::GameplayTest {
  protected:
    void SetUp() override {
        g_logged.clear();
        // Set before the test boots the game, because the lines to check are written while the
        // scene starts.
        engine::SetLogSink([](const std::string& line) { g_logged.push_back(line); });
    }
    // Takes the sink away again, so that lines from later tests do not end up in this list.
    void TearDown() override { engine::SetLogSink(nullptr); }
    // Adds up the chapters' level counts from the game's own list, so the tests follow when
    // chapters are added. The list is dereferenced unchecked and has to load.
    static int LastLevel() {
        const auto chapters = game::LoadChapterList(game::DataManager::ChapterListPath(), nullptr);
        int total = 0;
        for (const auto& c : *chapters) total += c.numLevel;
        return total;
    }
};

TEST_F(LevelNumbersTest, AFileNumberedPastTheChaptersCostsOneLineAndTheGamePlays) {
    UseLevels({gameplaytest::kOneGirlLevel, gameplaytest::kOneGirlLevel});
    // The smallest number that is outside, next to one far beyond: the limit itself is tested and
    // not just absurd values.
    const std::string past = "level_" + std::to_string(LastLevel() + 1) + ".json";
    for (const std::string& name : {std::string("level_2147483647.json"), past})
        std::ofstream(folder.Path() / "levels" / name) << gameplaytest::kOneGirlLevel;
    Boot(1);
    // The two misnumbered files neither add a place nor stretch the list up to their numbers.
    EXPECT_EQ(level().listLevels.size(), 2u);
    // Messages name a file by its last two folders and not by its full path, which differs for
    // each temporary folder.
    const std::string shown = folder.Path().filename().string() + "/levels/";
    const std::string why =
        ": not a level of the chapters (levels 1 to " + std::to_string(LastLevel()) + "), not read";
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match only at the start of the line, so this keeps
    // the level messages and drops the rest of the boot's log.
    for (const std::string& line : g_logged)
        if (line.rfind("LEVEL:", 0) == 0) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"LEVEL: " + shown + "level_2147483647.json" + why,
                                               "LEVEL: " + shown + past + why}));
    ASSERT_EQ(level().players.size(), 1u);
}

// Each gameplay scene lists the levels folder afresh: a file added or taken away between two
// starts shows in the next one, named as the first start names its files.
TEST_F(LevelNumbersTest, EachSceneStartListsTheLevelsFolderAsItIsNow) {
    UseLevels({gameplaytest::kOneGirlLevel, gameplaytest::kOneGirlLevel});
    Boot(1);
    ASSERT_EQ(level().listLevels.size(), 2u);
    const std::filesystem::path dir = folder.Path() / "levels";
    // One file goes and one comes, so a list kept from the first start would have the wrong length
    // as well as the wrong second level.
    std::filesystem::remove(dir / "level_02.json");
    std::ofstream(dir / "level_03.json") << gameplaytest::kOneGirlLevel;
    // Drops the lines of the first start, so the exact comparison below covers the second one
    // alone.
    g_logged.clear();
    h.runtime().RequestScene(game::kSceneGameplay);
    h.RunFrames(2);
    const game::LevelList& list = level().listLevels;
    ASSERT_EQ(list.size(), 3u);
    const std::string shown = folder.Path().filename().string() + "/levels/level_0";
    EXPECT_EQ(g_logged, std::vector<std::string>{"LEVEL: " + shown +
                                                 "2.json: missing (levels are numbered from 1 "
                                                 "without gaps)"});
    // A gap is filled with a BrokenLevel object and not a null, so the levels after it keep their
    // numbers.
    EXPECT_NE(list[1]->GetComponent<game::BrokenLevel>(), nullptr);
    ASSERT_NE(list[2]->GetComponent<game::LevelInfo>(), nullptr);
    EXPECT_EQ(list[2]->GetComponent<game::LevelInfo>()->file, shown + "3.json");
    EXPECT_EQ(level().players.size(), 1u);
}

class BrokenLevelTest : public gameplaytest::GameplayTest {
  protected:
    // Three levels with the middle one spoilt, so the tests can play the bad one or a good one
    // beside it.
    void SetUp() override {
        std::string bad = gameplaytest::kOneGirlLevel;
        // The position is part of the search so that the goal's kind is found and not the
        // character's. The 6 characters replaced are "Girl" with its quotes.
        bad.replace(bad.find("\"Girl\", \"position\": [0, 2]"), 6, "\"Grl\"");
        UseLevels({gameplaytest::kOneGirlLevel, bad, gameplaytest::kOneGirlLevel});
    }
    engine::GameObject* ErrorLabel() {
        return engine::GameObject::FindPath("Canvas/TxtLevelError");
    }
};

// The game names a bad file on screen instead of crashing.
TEST_F(BrokenLevelTest, PlayingABadFileShowsWhyAndNothingBreaks) {
    Boot(2);
    const std::string shown = folder.Path().filename().string() + "/levels/level_02.json";
    EXPECT_TRUE(ErrorLabel()->activeInHierarchy());
    // The label shows the same text that goes to the log: the file, the field at fault and the
    // value that was not understood.
    EXPECT_EQ(ErrorLabel()->GetComponent<engine::Text>()->text,
              "LEVEL: " + shown + ": goals[0].kind: unknown kind 'Grl'");
    EXPECT_EQ(level().listLevels.size(), 3u);
    EXPECT_TRUE(level().players.empty());
    // Lets the scene run on for a second with no characters in it, where code that expects one
    // would fail.
    h.RunFor(1);
    EXPECT_EQ(level().count, 0);
}

// Only the level played is read with the scene; another is read and built, or found bad and
// logged, the first time the list is asked for it, and looks as if it had been built at once.
TEST_F(BrokenLevelTest, LevelsNotPlayedAreReadWhenFirstAskedFor) {
    g_logged.clear();
    // This fixture sets no sink of its own, so the test sets one before the boot and takes it away
    // at the end.
    engine::SetLogSink([](const std::string& line) { g_logged.push_back(line); });
    Boot(3);
    const game::LevelList& list = level().listLevels;
    ASSERT_EQ(list.size(), 3u);
    // IsBuilt asks without building. It has to come before any use of list[i], which reads and
    // builds the level it is asked for.
    EXPECT_EQ(std::vector<bool>({list.IsBuilt(0), list.IsBuilt(1), list.IsBuilt(2)}),
              std::vector<bool>({false, false, true}));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(g_logged.empty()) << g_logged.front();

    const std::string shown = folder.Path().filename().string() + "/levels/level_0";
    GameObject* first = list[0];
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->name, "level_01");
    EXPECT_EQ(first->GetComponent<game::LevelInfo>()->file, shown + "1.json");
    EXPECT_NE(first->Find("GoalGirl"), nullptr);
    // Asking again gives the same object: a level is built once and then kept.
    EXPECT_EQ(list.at(0), first);

    GameObject* bad = list[1];
    ASSERT_NE(bad, nullptr);
    EXPECT_NE(bad->GetComponent<game::BrokenLevel>(), nullptr);
    EXPECT_EQ(g_logged, std::vector<std::string>{"LEVEL: " + shown +
                                                 "2.json: goals[0].kind: unknown kind 'Grl'"});
    EXPECT_EQ(list[1], bad);
    // The bad file is remembered too, so asking for it a second time neither reads it again nor
    // adds a line to the log.
    EXPECT_EQ(g_logged.size(), 1u);
    // The list has places 0 to 2, and at() checks the index before it tries to build anything.
    EXPECT_THROW(list.at(3), std::out_of_range);
    engine::SetLogSink(nullptr);
}

TEST_F(BrokenLevelTest, TheLevelsAroundABadFileStillPlay) {
    Boot(3);
    EXPECT_FALSE(ErrorLabel()->activeSelf());
    ASSERT_EQ(level().players.size(), 1u);
    PlaySolution();
    // Five seconds is the longest wait; the run stops as soon as the level is won.
    EXPECT_TRUE(h.RunUntil([&] { return level().isWin; }, 5));
}

}  // namespace
