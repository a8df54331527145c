/*
 * Turns argv into an AppOptions by way of CLI11. ParseCommandLine builds the parser, the Describe
 * functions bind its flags to the caller's struct, and parsing writes straight into those fields,
 * so a flag that isn't given leaves its default standing. Window and screenshot values go through
 * the same Parse function twice, first as a check and then to be stored, which keeps the two
 * readings in step. Parse errors end as an exit code and one line of text. DefaultDataDir stands
 * apart: it works from the environment and the user database, not from argv.
 */
#include "app/cli_options.h"

#include <pwd.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"

namespace app {

namespace {

// Whole-string, finite, within [0, kMaxRunSeconds]: CLI11's own number checks let "nan", "inf"
// and 1e300 (whose frame count overflows) through.
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
        double value = 0;
        // from_chars stops at the first character it can't use, so "10s" parses as 10 with end
        // short of the text's end; comparing end with the end of the text is what refuses it.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The isfinite test is needed beside the range tests: both comparisons are false for a
        // NaN, which would otherwise pass.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
            value < 0 || value > kMaxRunSeconds)
            return "must be a number of seconds from 0 to " + std::to_string(int(kMaxRunSeconds)) +
                   " (got " + engine::LogQuote(text) + ")";
        // For a CLI11 validator an empty string means the value is accepted; any other string is
        // the error message.
        return {};
    },
    "");

// A file the game reads whole at start: it must be a regular file of a sane size, so a FIFO,
// a folder or a device given by mistake is refused here rather than blocking or filling memory.
const CLI::Validator kInputFile(
    [](std::string& text) -> std::string {
        if (auto fault = engine::OutsideFileFault(text))
            return engine::LogEscape(text) + ": " + *fault;
        return {};
    },
    "");

const CLI::Validator kClock(
    [](std::string& text) -> std::string {
        if (ParseClockFlag(text)) return {};
        return "must be a local time \"YYYY-MM-DD HH:MM:SS\" (got " + engine::LogQuote(text) + ")";
    },
    "");

const CLI::Validator kWindow(
    [](std::string& text) -> std::string {
        if (ParseWindowFlag(text)) return {};
        return "must be WIDTHxHEIGHT, each from 64 to 8192 (got " + engine::LogQuote(text) + ")";
    },
    "");

const CLI::Validator kScreenshotAt(
    [](std::string& text) -> std::string {
        if (ParseScreenshotAtFlag(text)) return {};
        return "must be SECONDS:FILE, the seconds 0 or more (got '" + text + "')";
    },
    "");

const CLI::Validator kPlatformName(
    [](std::string& text) -> std::string {
        // The empty text needs its own test because all_of is true for an empty range. The
        // characters are taken as unsigned char since isalnum is undefined for negative values,
        // which bytes above 127 can be in a plain char.
        const bool ok = !text.empty() && text.size() <= 32 &&
                        std::all_of(text.begin(), text.end(), [](unsigned char c) {
                            return std::isalnum(c) || c == '_' || c == '-';
                        });
        if (ok) return {};
        return "must be a name of 1 to 32 letters, digits, '_' or '-' (got '" + text + "')";
    },
    "");

void DescribeServiceOptions(CLI::App& cli, AppOptions& o) {
    cli.add_option("--ads", o.ads,
                   "demo: rewarded adverts are a demo advert with a 5 s countdown (answered at "
                   "once headless); none: no advert ever loads")
        ->type_name("demo|none")
        ->check(CLI::IsMember({"demo", "none"}));
    // The check runs only on a value that was given, so the field's empty default survives and
    // still tells "not chosen" apart from an explicit "ask".
    cli.add_option("--consent", o.consent,
                   "What the consent service does: ask (show the consent form), outside (stand "
                   "outside the consent region), accept or decline (answer at once). Default "
                   "ask; outside when nobody can answer (no window, no --autoplay, no --replay)")
        ->type_name("ask|outside|accept|decline")
        ->check(CLI::IsMember({"ask", "outside", "accept", "decline"}));
    cli.add_option("--platform", o.platform,
                   "The platform the device reports (default Android: the desktop stands for the "
                   "phone)")
        ->type_name("NAME")
        ->check(kPlatformName);
    cli.add_option("--ads-settings", o.adsSettings,
                   "JSON file of the deployment's advert settings (sdk_key, rewarded_unit, "
                   "test_devices); never logged")
        ->type_name("FILE");
}

// Takes the --headless option so that flags which need a drawn frame or a live pointer can exclude
// it; CLI11 then refuses the pair in whichever order they are typed. --headless must therefore be
// registered before this is called.
void DescribeDesktopOptions(CLI::App& cli, AppOptions& o, CLI::Option* headless) {
    cli.add_option_function<std::string>(
           "--window",
           [&o](const std::string& text) {
               // Dereferenced without a test because kWindow has already run the same parser on
               // this text: CLI11 runs an option's checks before its callback. Without that check
               // a bad value would reach an empty optional here.
               auto size = ParseWindowFlag(text);
               o.windowWidth = size->first;
               o.windowHeight = size->second;
           },
           "Window size in points (default 540x960); the 1080x1920 picture is letterboxed in it")
        ->type_name("WxH")
        ->check(kWindow);
    cli.add_flag("--offscreen", o.offscreen,
                 "Draw with SDL's dummy video and audio drivers and the software renderer: no "
                 "display needed; fixed 1/60 s steps as fast as the machine goes")
        ->excludes(headless);
    cli.add_flag("--check-still-frames", o.checkStillFrames,
                 "Draw every frame, even those in which nothing drawn changed, and end the run "
                 "with an error at the first such frame whose picture differs")
        ->excludes(headless);
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame when the run ends")
        ->type_name("FILE")
        ->excludes(headless);
    cli.add_option_function<std::vector<std::string>>(
           "--screenshot-at",
           [&o](const std::vector<std::string>& values) {
               // Appends in the order given, neither sorted nor stripped of duplicates. Each value
               // has passed kScreenshotAt, so the dereference below has something to read.
               for (const std::string& text : values)
                   o.screenshotsAt.push_back(*ParseScreenshotAtFlag(text));
           },
           "Write a PNG of the frame at S seconds of game time (repeatable)")
        ->type_name("S:FILE")
        ->allow_extra_args(false)
        ->check(kScreenshotAt)
        ->excludes(headless);
    // Kept in a variable so that --replay can exclude it: one run either records the pointer or
    // plays it back.
    auto* record = cli.add_option("--record", o.record,
                                  "Write the pointer's presses, moves and releases as JSON lines")
                       ->type_name("FILE")
                       ->excludes(headless);
    cli.add_option("--replay", o.replay,
                   "Play pointer events from FILE (as --record writes them) instead of the "
                   "mouse and touch")
        ->type_name("FILE")
        ->excludes(headless)
        ->excludes(record)
        ->check(kInputFile);
}

void DescribeOptions(CLI::App& cli, AppOptions& o) {
    cli.add_option("--data-dir", o.dataDir,
                   "Folder of the save and the service logs (made when missing); default "
                   "$XDG_DATA_HOME/quillory, else ~/.local/share/quillory")
        ->type_name("DIR");
    cli.add_option("--content-dir", o.contentDir, "Folder of the authored content")
        ->type_name("DIR");
    auto* headless = cli.add_flag("--headless", o.headless,
                                  "No window: fixed 1/60 s steps, as fast as the machine goes");
    // kSeconds refuses negative values, so the field's default of -1 can only mean that no limit
    // was given, while an explicit 0 is a limit of zero seconds.
    cli.add_option("--run-seconds", o.runSeconds, "Stop after S seconds of game time")
        ->type_name("S")
        ->check(kSeconds);
    cli.add_flag("--autoplay", o.autoplay,
                 "Draw the stored solution of each level played through the pointer, a point "
                 "every frame or two, tap Next on the victory popup, Replay on the lose popup, "
                 "the skip the skip tutorial points at and Consent on the consent form, and let "
                 "demo adverts run; the run then goes on");
    cli.add_flag("--autoplay-adverts", o.autoplayAdverts,
                 "With --autoplay: take the victory popup's x2 advert on every win before Next "
                 "(without it the autoplay never asks for an advert)");
    // The range starts at 1 because 0 is the field's default and stands for no limit.
    cli.add_option("--levels", o.levels,
                   "End the run once N levels have been won and their Next pressed (the "
                   "progress saved)")
        ->type_name("N")
        ->check(CLI::Range(1, 1000000));
    cli.add_flag("--dump-save", o.dumpSave,
                 "Print every stored key of the save as one JSON object, then exit");
    cli.add_option("--clock", o.clock,
                   "Start the device clock at this local time; it then moves with game frames")
        ->type_name("\"YYYY-MM-DD HH:MM:SS\"")
        ->check(kClock);
    cli.add_flag("--offline", o.offline,
                 "The device reports no network; the remote configuration fetch fails");
    cli.add_option("--remote-config", o.remoteConfig,
                   "JSON file of remote configuration values (an object of keys to values)")
        ->type_name("FILE")
        ->check(kInputFile);
    cli.add_flag("--dump-events", o.dumpEvents,
                 "Print the analytics log as JSON lines, oldest first, then exit");
    cli.add_flag("--dump-notifications", o.dumpNotifications,
                 "Print the pending notifications as JSON lines, soonest first, then exit");
    DescribeServiceOptions(cli, o);
    DescribeDesktopOptions(cli, o, headless);
}

// Works on its own copy. Line breaks become spaces before the trim, so trailing newlines are
// dropped along with trailing spaces: "a\nb\n" gives "a b".
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

// Values are stored while parsing goes on, so after a return of 2 the options may be partly filled
// and shouldn't be used.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options,
                                    std::ostream& out, std::ostream& err) {
    // The parser holds references into options, through both the bound fields and the callbacks;
    // being local, it is gone before the caller's struct can be.
    CLI::App cli{"Quillory: draw a path from each character to its goal.", "quillory"};
    DescribeOptions(cli, options);
    try {
        // CallForHelp derives from ParseError, so its handler has to come first; the other way
        // round --help would be reported as an error with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "quillory: " << engine::LogEscape(OneLine(e.what())) << " (see --help)\n";
        return 2;
    }
    return std::nullopt;
}

std::optional<engine::LocalDateTime> ParseClockFlag(const std::string& text) {
    // The general parser also takes other forms; the flag takes only this one.
    constexpr std::size_t kLength = sizeof("YYYY-MM-DD HH:MM:SS") - 1;
    // The length test comes first and guards the index: text[10] is read only once the text is
    // known to have 19 characters. A 'T' in place of the space has the right length but is refused
    // here.
    if (text.size() != kLength || text[10] != ' ') return std::nullopt;
    return engine::ParseDateTime(text);
}

// Splits at the first 'x' and reads each side whole: "1280x720" gives 1280 and 720. In
// "100x200x300" the second number stops at the next 'x', short of the end, so the value is
// refused, as are "x720" and a capital 'X'.
std::optional<std::pair<int, int>> ParseWindowFlag(const std::string& text) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto number = [](const char* begin, const char* end) -> std::optional<int> {
        int value = 0;
        auto [stop, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc() || stop != end || value < 64 || value > 8192) return std::nullopt;
        return value;
    };
    auto w = number(text.data(), text.data() + x);
    auto h = number(text.data() + x + 1, text.data() + text.size());
    if (!w || !h) return std::nullopt;
    return std::make_pair(*w, *h);
}

std::optional<std::pair<double, std::string>> ParseScreenshotAtFlag(const std::string& text) {
    std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
    double seconds = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + colon, seconds);
    if (ec != std::errc() || end != text.data() + colon || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return std::make_pair(seconds, text.substr(colon + 1));
}

std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The base-directory rules ignore a relative value.
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "quillory").string();
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, and the user database is asked instead. It may have no entry
    // for this user, hence the null test on its result.
    if (home == nullptr || *home == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    // Tested again because the user database can come up empty as well; the caller then gets an
    // empty string rather than a path relative to the working folder.
    if (home == nullptr || *home == '\0') return {};
    return (fs::path(home) / ".local" / "share" / "quillory").string();
}

}  // namespace app
