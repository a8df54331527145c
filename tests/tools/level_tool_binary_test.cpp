// The level tool through its real binary, on level files of the test's own: what it prints for a
// level that holds, one whose straight strokes win and one the loader refuses, its exit status,
// and the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/settings/temp_folder.h"
#include "tests/game/gameplay/gameplay_fixture.h"
#include "tests/support/program_run.h"

namespace {

using testsupport::ProgramRun;

class LevelToolBinaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "content" / "levels");
        // A straight stroke wins it: fine for a chapter's first level, not for the next.
        Write(1, gameplaytest::kOneGirlLevel);
        Write(2, gameplaytest::kOneGirlLevel);
        Write(3, R"({"characters": [{"playerType": "Grl", "position": [0, -2]}]})");
    }
    void Write(int level, const std::string& text) {
        std::ofstream(folder.Path() / "content" / "levels" /
                      ("level_0" + std::to_string(level) + ".json"))
            << text;
    }
    ProgramRun Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--levels-dir", (folder.Path() / "content" / "levels").string()});
        return testsupport::RunProgram(LEVEL_TOOL_BINARY, args, folder.Path().string());
    }
    quillory_test::TempFolder folder;
};

TEST_F(LevelToolBinaryTest, SaysPerLevelWhetherItHoldsAndFailsWhenOneDoesNot) {
    const struct {
        const char* level;
        int exitCode;
        std::string line;
    } cases[] = {
        {"1", 0,
         "level 01  solution wins in 2.17 s  straight strokes win (a chapter's first level)  ok"},
        {"2", 1, "level 02  solution wins in 2.17 s  straight strokes win  FAILED"},
        {"3", 1,
         "level 03  LEVEL: content/levels/level_03.json: characters[0].playerType: unknown kind "
         "'Grl'  FAILED"},
    };
    for (const auto& c : cases) {
        ProgramRun run = Run({c.level});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.level << run.err;
        EXPECT_EQ(run.OutLines(), std::vector<std::string>{c.line}) << run.err;
    }
    EXPECT_EQ(Run({"3", "--all"}).exitCode, 2);
}

TEST_F(LevelToolBinaryTest, WritesTheFirstAndTheLastFrameOfALevel) {
    const auto shots = folder.Path() / "shots";
    ProgramRun run = Run({"1", "--png", shots.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    for (const char* name : {"level_01_first.png", "level_01_last.png"}) {
        std::ifstream png(shots / name, std::ios::binary);
        char magic[4] = {};
        png.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
    }
}

}  // namespace
