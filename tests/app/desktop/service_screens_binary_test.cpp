// The desktop consent form and demo advert in the real program, drawn offscreen and answered
// through replayed pointer input, as a player would.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/splash_scene.h"
#include "game/levels/level_parser.h"
#include "tests/app/desktop/pixels.h"
#include "tests/app/desktop/replay_lines.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/saved_dump.h"

namespace {

using desktop_test::ShareNear;
using engine::Color;
using testsupport::ProgramRun;

// Where a player taps, in interface pixels from the top left: the consent form's "Consent", the
// victory popup's x2 and Next.
constexpr engine::Vec2 kConsent{540, 1270};
constexpr engine::Vec2 kX2{540, 1090};
constexpr engine::Vec2 kNext{600, 1310};

// The splash shows before the first level; the level's moments are counted from its end.
constexpr double kSplash = game::kSplashSeconds;
std::string After(double seconds) {
    return std::to_string(kSplash + seconds);
}

class ServiceScreensBinaryTest : public ::testing::Test {
  protected:
    ProgramRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", folder.File("data")});
        // No display either way: the offscreen runs need none.
        return testsupport::RunQuillory(args, folder.Path().string(),
                                        "-u DISPLAY -u WAYLAND_DISPLAY");
    }
    nlohmann::json Save() {
        ProgramRun dump = Run({"--dump-save"});
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        return nlohmann::json::parse(dump.out, nullptr, false);
    }
    nlohmann::json Player() { return testsupport::StoredRecord(Save(), "PlayerData"); }
    std::vector<nlohmann::json> Events() {
        ProgramRun dump = Run({"--dump-events"});
        std::vector<nlohmann::json> events;
        for (const std::string& line : dump.OutLines())
            events.push_back(nlohmann::json::parse(line));
        return events;
    }
    static bool Has(const std::vector<nlohmann::json>& events, const std::string& name,
                    const std::string& param = "", int value = 0) {
        for (const auto& e : events) {
            // User property lines (the splash sets the "level" one) carry no event name.
            if (e.value("name", "") != name) continue;
            if (param.empty() || e["params"].value(param, -1) == value) return true;
        }
        return false;
    }
    // Consent tapped on the form, the first level won with its stored stroke, x2 tapped once
    // its button is in, Next tapped once the doubling has been paid.
    std::string WinAndDouble() {
        std::string error;
        auto level = game::ReadLevelFile(
            std::string(QUILLORY_CONTENT_DIR) + "/levels/level_01.json", "level_01.json", &error);
        EXPECT_TRUE(level) << error;
        if (!level) return "";
        const std::string path = folder.File("x2.jsonl");
        // The form comes up over the splash, which stands still until it is answered.
        std::ofstream(path) << desktop_test::TapReplay(1.0, kConsent)
                            << desktop_test::SolutionReplay(*level, kSplash + 2.0)
                            << desktop_test::TapReplay(kSplash + 8.0, kX2)
                            << desktop_test::TapReplay(kSplash + 16.5, kNext);
        return path;
    }
    desktop_test::Picture Shot(const std::string& name) {
        desktop_test::KeepForLooking(folder.File(name + ".png"), name);
        return desktop_test::LoadPicture(folder.File(name + ".png"));
    }

    quillory_test::TempFolder folder;
};

TEST_F(ServiceScreensBinaryTest, TheConsentFormWaitsOnScreenForItsAnswer) {
    ProgramRun run = Run({"--offscreen", "--consent", "ask", "--run-seconds", "2", "--screenshot",
                          folder.File("consent.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.ErrLinesStartingWith("CONSENT: showing the consent form"), 1) << run.err;
    auto shot = Shot("consent");
    ASSERT_TRUE(shot);
    // The panel's face behind the notice, "Consent" in green, "Do not consent" in orange.
    EXPECT_GT(ShareNear(shot.get(), 0.15f, 0.2f, 0.85f, 0.26f, Color::FromHex("#FFF7E8")), 0.5f);
    EXPECT_GT(ShareNear(shot.get(), 0.3f, 0.64f, 0.7f, 0.68f, Color::FromHex("#36C46A"), 0.12f),
              0.5f);
    EXPECT_GT(ShareNear(shot.get(), 0.3f, 0.735f, 0.7f, 0.775f, Color::FromHex("#FF9F1C"), 0.12f),
              0.4f);
    EXPECT_FALSE(Save().contains("CMPConsent")) << "nobody answered";
}

TEST_F(ServiceScreensBinaryTest, ADemoAdvertWatchedThroughThePointerDoublesTheWinsGold) {
    const std::string replay = WinAndDouble();
    ASSERT_FALSE(replay.empty());
    // The advert on screen, a second and a half into its countdown.
    ProgramRun during = Run({"--offscreen", "--replay", replay, "--run-seconds", After(9.5),
                             "--screenshot", folder.File("advert.png")});
    ASSERT_EQ(during.exitCode, 0) << during.err;
    auto shot = Shot("advert");
    ASSERT_TRUE(shot);
    EXPECT_GT(ShareNear(shot.get(), 0, 0.1f, 1, 0.16f, Color::FromHex("#2E2A3B"), 0.05f), 0.9f)
        << "full screen, over the popup and the level";
    EXPECT_GT(ShareNear(shot.get(), 0.15f, 0.52f, 0.85f, 0.55f, Color::FromHex("#FFF7E8")), 0.5f);
    EXPECT_GT(ShareNear(shot.get(), 0.02f, 0, 0.2f, 0.005f, Color::FromHex("#FFC93C"), 0.1f), 0.8f)
        << "the countdown's progress along the top";
    EXPECT_LT(ShareNear(shot.get(), 0.8f, 0, 1, 0.005f, Color::FromHex("#FFC93C"), 0.1f), 0.1f);

    std::filesystem::remove_all(folder.File("data"));
    ProgramRun whole = Run({"--offscreen", "--replay", replay, "--run-seconds", After(18)});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_EQ(Save()["CMPConsent"], 1);
    nlohmann::json player = Player();
    EXPECT_EQ(player["level"], 2);
    EXPECT_EQ(player["gold"], 200) << "the win's 100 and the advert's 100";
    std::vector<nlohmann::json> events = Events();
    EXPECT_TRUE(Has(events, "consent_click"));
    EXPECT_TRUE(Has(events, "ad_impression"));
    EXPECT_TRUE(Has(events, "reward_x2gold", "action", 4));
    EXPECT_EQ(whole.ErrLinesStartingWith("ATTRIBUTION: ad revenue"), 1) << whole.err;
}

TEST_F(ServiceScreensBinaryTest, WithNoAdvertsTheDoublingFailsAndNothingShows) {
    const std::string replay = WinAndDouble();
    ASSERT_FALSE(replay.empty());
    ProgramRun run = Run({"--offscreen", "--ads", "none", "--replay", replay, "--run-seconds",
                          After(9), "--screenshot", folder.File("no-advert.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> events = Events();
    EXPECT_TRUE(Has(events, "event_video", "reward_x2gold_fail", 1));
    EXPECT_FALSE(Has(events, "ad_impression"));
    auto shot = Shot("no-advert");
    ASSERT_TRUE(shot);
    // The victory popup still up, not an advert.
    EXPECT_LT(ShareNear(shot.get(), 0, 0.1f, 1, 0.16f, Color::FromHex("#2E2A3B"), 0.05f), 0.5f);
}

}  // namespace
