// The real program drawing offscreen (SDL's dummy video and audio drivers, software renderer),
// as CI runs it: replayed input, screenshots read back, the save dumped afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/desktop/pointer_log.h"
#include "game/core/splash_scene.h"
#include "game/levels/level_parser.h"
#include "tests/app/desktop/pixels.h"
#include "tests/app/desktop/replay_lines.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/support/saved_dump.h"

namespace {

using desktop_test::ShareNear;
using desktop_test::SolutionReplay;
using desktop_test::TapReplay;
using engine::Color;

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

std::string Slurp(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class DesktopBinaryTest : public ::testing::Test {
  protected:
    // No display either way: the offscreen runs need none, and the others must not find one.
    RunResult Run(const std::vector<std::string>& args) {
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(QUILLORY_BINARY) +
                              "' --data-dir '" + folder.File("data") + "'";
        for (const std::string& a : args) command += " '" + a + "'";
        command += " >'" + folder.File("out.txt") + "' 2>'" + folder.File("err.txt") + "'";
        RunResult r;
        int status = std::system(command.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(folder.File("out.txt"));
        r.err = Slurp(folder.File("err.txt"));
        return r;
    }
    nlohmann::json Save() {
        RunResult dump = Run({"--dump-save"});
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        return nlohmann::json::parse(dump.out, nullptr, false);
    }
    std::string Shot(const std::string& name) { return folder.File(name + ".png"); }
    // Seconds of game time counted from the first playable scene, after the splash, as a flag.
    static std::string AfterSplash(double seconds) {
        return std::to_string(game::kSplashSeconds + seconds);
    }
    desktop_test::Picture Look(const std::string& name) {
        desktop_test::KeepForLooking(Shot(name), name);
        return desktop_test::LoadPicture(Shot(name));
    }

    quillory_test::TempFolder folder;
};

TEST_F(DesktopBinaryTest, ReplayedStrokeWinsTheFirstLevelAndTheScreenshotShowsIt) {
    std::string error;
    const std::string path = std::string(QUILLORY_CONTENT_DIR) + "/levels/level_01.json";
    auto level = game::ReadLevelFile(path, "level_01.json", &error);
    ASSERT_TRUE(level) << error;
    ASSERT_FALSE(level->solution.empty());
    std::ofstream(folder.File("win.jsonl")) << SolutionReplay(*level, game::kSplashSeconds + 1.5);

    RunResult run =
        Run({"--offscreen", "--replay", folder.File("win.jsonl"), "--consent", "outside",
             "--run-seconds", AfterSplash(9), "--screenshot", Shot("victory")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto shot = Look("victory");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // The popup's panel face in the middle, and the shade dimming the level around it.
    EXPECT_GT(ShareNear(shot.get(), 0.3f, 0.45f, 0.7f, 0.5f, Color::FromHex("#FFF7E8")), 0.3f);
    Color shaded = Color::FromHex("#9BE07A");
    EXPECT_LT(ShareNear(shot.get(), 0, 0.85f, 1, 0.95f, shaded, 0.1f), 0.05f);
    // The primary button is green.
    EXPECT_GT(ShareNear(shot.get(), 0.2f, 0.5f, 0.8f, 0.9f, Color::FromHex("#36C46A")), 0.02f);
}

TEST_F(DesktopBinaryTest, NextOnTheVictoryPopupAdvancesTheLevelInTheSave) {
    std::string error;
    const std::string path = std::string(QUILLORY_CONTENT_DIR) + "/levels/level_01.json";
    auto level = game::ReadLevelFile(path, "level_01.json", &error);
    ASSERT_TRUE(level) << error;
    // The stroke, then a tap on Next once its buttons have come in (its centre: 60 px right of
    // and 350 px under the panel's, which sits in the middle of the screen). The clouds then
    // close, and the second level opens under them.
    const double t0 = game::kSplashSeconds;
    std::string replay = SolutionReplay(*level, t0 + 1.5) + TapReplay(t0 + 8.6, {600, 1310});
    std::ofstream(folder.File("next.jsonl")) << replay;
    RunResult run =
        Run({"--offscreen", "--replay", folder.File("next.jsonl"), "--consent", "outside",
             "--run-seconds", AfterSplash(11), "--screenshot", Shot("next")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json save = Save();
    ASSERT_TRUE(save["PlayerData"].is_string()) << save.dump();
    nlohmann::json player = testsupport::StoredRecord(save, "PlayerData");
    EXPECT_EQ(player["level"], 2);
    EXPECT_EQ(player["gold"], 100);
    // The popup is gone: the level's grass shows undimmed across the bottom.
    auto shot = Look("next");
    ASSERT_TRUE(shot);
    EXPECT_GT(ShareNear(shot.get(), 0, 0.85f, 1, 0.95f, Color::FromHex("#9BE07A"), 0.12f), 0.3f);
}

TEST_F(DesktopBinaryTest, TheGameOpensOnTheSplashWithItsTitleAndAFillingBar) {
    // 0.8 s into the bar's fill: about four fifths full.
    RunResult run = Run({"--offscreen", "--run-seconds", "1.8", "--screenshot", Shot("splash")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto shot = Look("splash");
    ASSERT_TRUE(shot);
    const Color gold = Color::FromHex("#FFC93C");
    // The title's gold letters across the top.
    EXPECT_GT(ShareNear(shot.get(), 0.12f, 0.15f, 0.88f, 0.23f, gold, 0.1f), 0.15f);
    // The bar near the bottom: gold from its left end, its track still showing at the right.
    EXPECT_GT(ShareNear(shot.get(), 0.2f, 0.832f, 0.6f, 0.84f, gold, 0.1f), 0.8f);
    EXPECT_LT(ShareNear(shot.get(), 0.76f, 0.832f, 0.82f, 0.84f, gold, 0.1f), 0.05f);
}

TEST_F(DesktopBinaryTest, TheFirstLevelIsDrawnBeforeAnyInput) {
    RunResult run =
        Run({"--offscreen", "--run-seconds", AfterSplash(2), "--screenshot", Shot("first")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("DESKTOP: first frame drawn"), std::string::npos) << run.err;
    auto shot = Look("first");
    ASSERT_TRUE(shot);
    // Grass over most of the lower picture, sky at the top.
    EXPECT_GT(ShareNear(shot.get(), 0, 0.6f, 1, 0.8f, Color::FromHex("#9BE07A"), 0.12f), 0.3f);
}

// A frame in which nothing drawn changed is not drawn at all. Drawn all the same, each must show
// the picture already there: through the splash, the first three levels played with their
// popups and clouds, the menu's intro and tutorial, and a level left standing at the phone's size.
TEST_F(DesktopBinaryTest, AFrameLeftUndrawnWouldHaveShownTheSamePicture) {
    RunResult played =
        Run({"--offscreen", "--autoplay", "--check-still-frames", "--run-seconds", "62"});
    EXPECT_EQ(played.exitCode, 0) << played.err;
    RunResult idle = Run({"--offscreen", "--window", "1080x1920", "--consent", "outside",
                          "--check-still-frames", "--run-seconds", "8"});
    EXPECT_EQ(idle.exitCode, 0) << idle.err;
}

TEST_F(DesktopBinaryTest, ABadReplayLineStopsStartUpNamingTheLine) {
    std::ofstream(folder.File("bad.jsonl")) << "{\"t\":0.1,\"down\":true,\"x\":5,\"y\":5}\n"
                                            << "{\"t\":0.2,\"down\":true,\"x\":5000,\"y\":5}\n";
    RunResult run =
        Run({"--offscreen", "--replay", folder.File("bad.jsonl"), "--run-seconds", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("bad.jsonl:2: x must be a number from 0 to 1080"), std::string::npos)
        << run.err;
}

TEST_F(DesktopBinaryTest, FlagsThatNeedPicturesAreRefusedWithHeadlessOrABadSize) {
    const std::vector<std::vector<std::string>> cases = {
        {"--window", "540"},
        {"--window", "10x10"},
        {"--window", "540x960x2"},
        {"--headless", "--offscreen"},
        {"--headless", "--screenshot", "a.png"},
        {"--replay", "a", "--record", "b"},
    };
    for (const auto& args : cases) {
        RunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args[1];
        EXPECT_EQ(r.err.rfind("quillory: ", 0), 0u) << r.err;
    }
}

TEST_F(DesktopBinaryTest, WithNoDisplayTheWindowFallsBackToHeadlessOnce) {
    RunResult r = Run({"--run-seconds", "0.5"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string notice = "quillory: no display to open a window on, running headless";
    std::size_t at = r.err.find(notice);
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(notice, at + 1), std::string::npos);
    // A screenshot cannot be had that way: said, not silently skipped.
    RunResult shot = Run({"--run-seconds", "0.5", "--screenshot", Shot("none")});
    EXPECT_EQ(shot.exitCode, 1);
    EXPECT_NE(shot.err.find("--offscreen needs no display"), std::string::npos) << shot.err;
}

}  // namespace
