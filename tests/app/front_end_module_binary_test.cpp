// The desktop front end is a module beside the program: a headless run never loads it (nor SDL),
// a drawing run does, and a program without it says so in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/front_end.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;

class FrontEndModuleTest : public ::testing::Test {
  protected:
    // The dynamic loader's account of every object it mapped, read back from its log files.
    std::string LoadedObjects(const std::vector<std::string>& args, ProgramRun* run) {
        const std::string log = folder.File("ld");
        std::vector<std::string> all = {"--data-dir", folder.File("data")};
        all.insert(all.end(), args.begin(), args.end());
        *run = testsupport::RunQuillory(all, folder.Path().string(),
                                        "LD_DEBUG=files LD_DEBUG_OUTPUT='" + log + "'");
        std::string text;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().rfind("ld.", 0) == 0) {
                text += testsupport::Slurp(entry.path().string());
                fs::remove(entry.path());
            }
        return text;
    }

    quillory_test::TempFolder folder;
};

TEST_F(FrontEndModuleTest, OnlyARunThatDrawsLoadsTheFrontEndAndSdl) {
    const struct {
        std::vector<std::string> args;
        bool draws;
    } cases[] = {
        {{"--headless", "--autoplay", "--run-seconds", "3"}, false},
        {{"--offscreen", "--run-seconds", "0.1"}, true},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        const std::string loaded = LoadedObjects(c.args, &run);
        EXPECT_EQ(run.exitCode, 0) << c.args[0] << ": " << run.err;
        ASSERT_NE(loaded.find("file=libsqlite3"), std::string::npos) << "no loader log: " << loaded;
        EXPECT_EQ(loaded.find(app::kFrontEndModule) != std::string::npos, c.draws) << c.args[0];
        EXPECT_EQ(loaded.find("libSDL2") != std::string::npos, c.draws) << c.args[0];
    }
}

TEST_F(FrontEndModuleTest, WithoutTheModuleOnlyHeadlessRuns) {
    // The program alone in a folder of its own: its module is looked for there and nowhere else.
    const std::string lone = folder.File("quillory");
    std::error_code ec;
    fs::create_hard_link(QUILLORY_BINARY, lone, ec);
    if (ec) fs::copy_file(QUILLORY_BINARY, lone, ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::string data = folder.File("data");

    ProgramRun headless = testsupport::RunProgram(
        lone, {"--data-dir", data, "--headless", "--run-seconds", "1"}, folder.Path().string());
    EXPECT_EQ(headless.exitCode, 0) << headless.err;

    // Offscreen, and a window with no display (which falls back to headless only once the
    // module has said there is no display).
    for (const bool offscreen : {true, false}) {
        std::vector<std::string> args = {"--data-dir", data, "--run-seconds", "1"};
        if (offscreen) args.push_back("--offscreen");
        ProgramRun r = testsupport::RunProgram(lone, args, folder.Path().string(),
                                               "-u DISPLAY -u WAYLAND_DISPLAY");
        EXPECT_EQ(r.exitCode, 1) << offscreen << ": " << r.err;
        EXPECT_EQ(r.ErrLines(), 1) << r.err;
        EXPECT_EQ(r.err.rfind("quillory: cannot load the desktop front end: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(folder.File(app::kFrontEndModule)), std::string::npos) << r.err;
    }
}

}  // namespace
