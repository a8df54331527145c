/*
 * Judges a level by playing it on new game sessions and puts the verdict in a report.
 * CheckOneLevel plays the stored solution headlessly, then the straight strokes, and stops early
 * when the first boot finds the level unusable. If pictures are wanted, the level is booted twice
 * more through an offscreen front end. A LevelPlay supplies the pointer for each played frame and
 * decides when the play is over, so headless and drawn plays share one driver. PrintReport turns
 * the report into a line of text.
 */
#include "tools/level_tool/level_runs.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/desktop/desktop_loop.h"
#include "game/core/data_manager.h"
#include "game/gameplay/game_manager.h"
#include "tools/level_tool/level_session.h"

namespace leveltool {

namespace {

// The clouds of the scene change have parted by then.
constexpr double kCloudsSeconds = 1.2;

// Pads with a zero but never cuts: 7 gives "07", 12 gives "12" and 123 stays "123".
std::string TwoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

// Worded for the plural "straight strokes"; Undecided falls to the default.
const char* StraightName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "win";
        case Outcome::Lost:
            return "lose";
        case Outcome::Refused:
            return "are refused";
        default:
            return "decide nothing";
    }
}

// Boots the level; an unusable level's line goes to *broken.
bool BootLevel(LevelSession& session, int level, const ChapterLevels& chapters,
               std::string* broken) {
    std::string error;
    if (!session.Boot(level, chapters.ChapterOf(level), &error)) {
        *broken = error;
        return false;
    }
    // The first frame starts the level; the broken ones show their line instead.
    session.Step({});
    // The controller is looked up only after the first step. If it is absent, the fixed line makes
    // *broken non-empty, so the boot counts as failed.
    const game::GameManager* manager = game::GameManager::Instance;
    *broken = manager ? BrokenMessage(*manager) : "no level controller in the gameplay scene";
    return broken->empty();
}

// Each call has its own session, so nothing from the solution's play carries over to the straight
// one. When the boot fails, the result is a default PlayResult, whose outcome is Undecided;
// callers tell the two apart by *broken.
PlayResult PlayHeadless(int level, const ChapterLevels& chapters, LevelPlay::StrokesOf which,
                        std::string* broken) {
    LevelSession session;
    if (!BootLevel(session, level, chapters, broken)) return {};
    LevelPlay play(which);
    while (!play.Done()) session.Step(play.Next());
    return play.Result();
}

// The picture's own folder doubles as the data folder, while the art comes from the game's content
// folder.
app::desktop::DesktopSettings Offscreen(const std::string& file) {
    app::desktop::DesktopSettings settings;
    settings.offscreen = true;
    settings.screenshotFile = file;
    settings.dataDir = std::filesystem::path(file).parent_path();
    settings.artDir = (std::filesystem::path(game::DataManager::ContentDir()) / "art").string();
    return settings;
}

// Draws the level offscreen until `done`, with the pointer `next` gives, and writes the last
// frame to `file`.
template <class Next, class Done>
bool Shoot(int level, const ChapterLevels& chapters, const std::string& file, Next next, Done done,
           std::string* error) {
    // Opened before the session is made, so it is destroyed after it: the runtime that Run draws
    // is gone before the front end closes.
    auto front = app::desktop::DesktopFrontEnd::Open(Offscreen(file), error);
    if (!front) return false;
    LevelSession session;
    std::string broken;
    if (!session.Boot(level, chapters.ChapterOf(level), &broken)) {
        *error = broken;
        return false;
    }
    // Run reports trouble as text on this stream; the text becomes *error only when the exit code
    // is not 0.
    std::ostringstream err;
    const int code = front->Run(
        session.runtime(), session.services(), nullptr, &session.clock(), err,
        [&] { return next(); }, [&] { return done(); });
    if (code != 0) *error = err.str();
    return code == 0;
}

bool WritePictures(int level, const ChapterLevels& chapters, const std::string& dir,
                   std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Level 7 in folder "out" gives out/level_07, to which "_first.png" and "_last.png" are added.
    const std::string stem = (std::filesystem::path(dir) / ("level_" + TwoDigits(level))).string();
    // Before any stroke, once the level shows whole.
    int frames = 0;
    // Counts its own calls, so it relies on being asked once a frame: 1.2 s at 1/60 s is about 72
    // calls. The count goes on during a camera introduction, and the picture then waits only for
    // that to end.
    auto settled = [&] {
        const game::GameManager* manager = game::GameManager::Instance;
        return ++frames >= int(kCloudsSeconds / LevelPlay::kFrame) &&
               !(manager && manager->isIntroRunning());
    };
    if (!Shoot(
            level, chapters, stem + "_first.png", [] { return engine::PointerState{}; }, settled,
            error))
        return false;
    // The solution played as headlessly, drawn to its outcome.
    LevelPlay play(SolutionStrokes);
    return Shoot(
        level, chapters, stem + "_last.png", [&] { return play.Next(); },
        [&] { return play.Done(); }, error);
}

}  // namespace

// A level that fails its first boot returns at once with ok still false and no pictures tried.
LevelReport CheckOneLevel(int level, const ChapterLevels& chapters, const std::string& pngDir,
                          std::string* pngError) {
    LevelReport report;
    report.solution = PlayHeadless(level, chapters, SolutionStrokes, &report.broken);
    if (!report.broken.empty()) return report;
    report.straight = PlayHeadless(level, chapters, StraightStrokes, &report.broken);
    report.straightAllowed = chapters.IsFirst(level);
    // The solution must win. Straight strokes that lose, are refused or decide nothing all pass; a
    // straight win passes only on a chapter's first level. Failed pictures can later turn ok to
    // false but never to true.
    report.ok = report.solution.outcome == Outcome::Won &&
                (report.straight.outcome != Outcome::Won || report.straightAllowed);
    if (!pngDir.empty() && !WritePictures(level, chapters, pngDir, pngError)) report.ok = false;
    return report;
}

void PrintReport(int level, const LevelReport& report, std::ostream& out) {
    out << "level " << TwoDigits(level) << "  ";
    if (!report.broken.empty()) {
        out << report.broken << "  FAILED\n";
        return;
    }
    const PlayResult& s = report.solution;
    out << "solution " << OutcomeName(s.outcome);
    // Only a win or a loss has a moment to report, so the other outcomes show no time.
    if (s.outcome == Outcome::Won || s.outcome == Outcome::Lost)
        out << " in " << Seconds(s.seconds);
    const PlayResult& t = report.straight;
    out << "  straight strokes " << StraightName(t.outcome);
    if (t.outcome == Outcome::Lost) out << (t.hits > 0 ? " (a hit)" : " (no hit)");
    if (t.outcome == Outcome::Won && report.straightAllowed) out << " (a chapter's first level)";
    out << "  " << (report.ok ? "ok" : "FAILED") << "\n";
}

}  // namespace leveltool
