// The gameplay interface in the real program with the demo advert, drawn offscreen and played
// through replayed pointer input, as a player would: a lose, a paid skip from the top bar, and
// gold doubled on the newest level.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/settings/sqlite_settings.h"
#include "game/core/splash_scene.h"
#include "game/levels/level_parser.h"
#include "tests/app/desktop/pixels.h"
#include "tests/app/desktop/replay_lines.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/saved_dump.h"

namespace {

using testsupport::ProgramRun;

// Where a player taps, in interface pixels from the top left.
constexpr engine::Vec2 kLoseReplay{540, 1100};
constexpr engine::Vec2 kBarSkip{980, 110};
constexpr engine::Vec2 kX2{540, 1090};
constexpr engine::Vec2 kNext{600, 1310};

class HudBinaryTest : public ::testing::Test {
  protected:
    ProgramRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", folder.File("data")});
        return testsupport::RunQuillory(args, folder.Path().string(),
                                        "-u DISPLAY -u WAYLAND_DISPLAY");
    }
    nlohmann::json Player() {
        ProgramRun dump = Run({"--dump-save"});
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        return testsupport::StoredRecord(nlohmann::json::parse(dump.out, nullptr, false),
                                         "PlayerData");
    }
    // Each event's name, with its action code when it has one ("reward_x2gold/4").
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const std::string& line : Run({"--dump-events"}).OutLines()) {
            auto e = nlohmann::json::parse(line);
            std::string name = e.value("name", "");
            if (e.contains("params") && e["params"].contains("action"))
                name += "/" + std::to_string(e["params"]["action"].get<int>());
            names.push_back(name);
        }
        return names;
    }
    // A player who has seen the map's introduction, used the free skip and consented, now at
    // level 2.
    void SeasonedPlayerAtLevel2() {
        std::string error;
        auto store = engine::SqliteSettings::Open(folder.File("data/settings.db"), &error);
        ASSERT_TRUE(store) << error;
        store->SetInt("First_Open", 1);
        store->SetInt("TutSKip", 1);
        store->SetInt("CMPConsent", 1);
        store->SetString("PlayerData", R"({"level":2})");
    }
    static game::LevelData Level(int n) {
        std::string error;
        const std::string name = "level_0" + std::to_string(n) + ".json";
        auto level = game::ReadLevelFile(std::string(QUILLORY_CONTENT_DIR) + "/levels/" + name,
                                         name, &error);
        EXPECT_TRUE(level) << error;
        return level ? *level : game::LevelData{};
    }
    // Each character's stroke straight to its goal: in level 2 the two walks meet.
    static game::LevelData Straight(game::LevelData level) {
        level.solution.clear();
        for (std::size_t i = 0; i < level.characters.size(); ++i) {
            const game::LevelCharacter& c = level.characters[i];
            for (const game::LevelGoal& g : level.goals) {
                if (g.kind != c.goalChoose) continue;
                game::LevelStroke stroke{int(i), {}};
                const engine::Vec2 from{c.position.x, c.position.y + 0.3f};
                const int n = int(std::ceil(engine::Vec2::Distance(from, g.position) / 0.2f));
                for (int k = 0; k <= n; ++k)
                    stroke.points.push_back(engine::Vec2::Lerp(from, g.position, float(k) / n));
                level.solution.push_back(stroke);
                break;
            }
        }
        return level;
    }
    std::string Replay(const std::string& lines) {
        const std::string path = folder.File("hud.jsonl");
        std::ofstream(path) << lines;
        return path;
    }

    quillory_test::TempFolder folder;
};

TEST_F(HudBinaryTest, ALoseAPaidSkipFromTheBarAndDoubledGoldLeaveWhatAPlayerExpects) {
    SeasonedPlayerAtLevel2();
    // Times from the level's start, after the splash.
    constexpr double t = game::kSplashSeconds;
    const std::string replay =
        Replay(desktop_test::SolutionReplay(Straight(Level(2)), t + 1.5) +  // the walks meet: lost
               desktop_test::TapReplay(t + 12, kLoseReplay) +               // level 2 again
               desktop_test::TapReplay(t + 15, kBarSkip) +  // the demo advert, watched to its end
               desktop_test::TapReplay(t + 25, kNext) +     // the skip's victory: level 3
               desktop_test::SolutionReplay(Level(3), t + 28) +  // won
               desktop_test::TapReplay(t + 38, kX2) +            // the demo advert again
               desktop_test::TapReplay(t + 47, kNext));          // doubled gold; level 4
    ProgramRun run = Run({"--offscreen", "--ads", "demo", "--replay", replay, "--levels", "2",
                          "--run-seconds", "65", "--screenshot", folder.File("end.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.ErrLinesStartingWith("RUN: level 2 of 2 won"), 1) << run.err;
    nlohmann::json player = Player();
    EXPECT_EQ(player["level"], 4);
    EXPECT_EQ(player["gold"], 300) << "the skip's victory, the win and its doubling";
    std::vector<std::string> events = EventNames();
    auto count = [&](const char* name) { return std::count(events.begin(), events.end(), name); };
    EXPECT_EQ(count("level_lose_02"), 1);
    EXPECT_EQ(count("popup_lose_click_replay"), 1);
    EXPECT_EQ(count("reward_skip_level_click"), 1);
    EXPECT_EQ(count("reward_skip_level_done"), 1);
    EXPECT_EQ(count("ingame_click_skip/4"), 1);
    EXPECT_EQ(count("reward_x2gold/4"), 1);
    EXPECT_EQ(count("ad_impression"), 2);
}

}  // namespace
