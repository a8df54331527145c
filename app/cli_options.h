#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/clock.h"

namespace app {

// The longest --run-seconds (about 11.5 days of game time; 60 million frames).
inline constexpr double kMaxRunSeconds = 1e6;

// Everything the command line sets. A new flag is a field here and one line in
// DescribeOptions (cli_options.cpp), plus its row in README-cli.md.
struct AppOptions {
    std::string dataDir;     // empty: the platform's default, see DefaultDataDir
    std::string contentDir;  // empty: the content folder of the build
    bool headless = false;
    double runSeconds = -1;  // below 0: run until stopped
    bool dumpSave = false;
    std::string clock;  // "YYYY-MM-DD HH:MM:SS": the device clock starts there; empty: the system's
    bool offline = false;      // the device has no network; remote fetches fail
    std::string remoteConfig;  // JSON file the remote configuration is fetched from
    bool dumpEvents = false;
    bool dumpNotifications = false;
    bool autoplay = false;         // headless: each level in front plays its stored solution
    bool autoplayAdverts = false;  // the autoplay takes every advert offered (the x2 of a win)
    int levels = 0;                // above 0: end the run after this many won levels
    int windowWidth = 540;         // window points, from --window WxH
    int windowHeight = 960;
    bool offscreen = false;  // SDL's dummy drivers and the software renderer: no display needed
    bool checkStillFrames = false;  // every frame drawn; a still one that draws otherwise fails
    std::string screenshot;         // PNG of the last frame, written when the run ends
    // --screenshot-at S:FILE: a PNG of the frame at S seconds of game time
    std::vector<std::pair<double, std::string>> screenshotsAt;
    std::string record;        // pointer events written as JSON lines
    std::string replay;        // pointer events played instead of the live pointer
    std::string ads = "demo";  // "demo": the demo advert; "none": no advert ever loads
    // "ask", "outside", "accept" or "decline"; empty: ask, or outside when nobody can answer
    std::string consent;
    std::string platform = "Android";  // what the device reports; the desktop stands for a phone
    std::string adsSettings;           // JSON file of the deployment's advert settings
};

// The --window value: "WxH", each from 64 to 8192.
std::optional<std::pair<int, int>> ParseWindowFlag(const std::string& text);

// A --screenshot-at value: "SECONDS:FILE", the seconds finite and not negative, a file named.
std::optional<std::pair<double, std::string>> ParseScreenshotAtFlag(const std::string& text);

// The --clock value: exactly "YYYY-MM-DD HH:MM:SS" with a real date and time.
std::optional<engine::LocalDateTime> ParseClockFlag(const std::string& text);

// Parses argv into options. A value means "exit now with this code": 0 after --help (printed to
// out), 2 after a bad flag or value (one line to err).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options,
                                    std::ostream& out, std::ostream& err);

// $XDG_DATA_HOME/quillory, else ~/.local/share/quillory; empty when no home folder is known.
std::string DefaultDataDir();

}  // namespace app
