/*
 * Turns the parsed options into one run and an exit code, 0 for success and 1 for failure. A dump
 * request is answered first and returns; otherwise the platform, the front end, the services and
 * the runtime are built in that order, later ones using earlier ones. The front end or the
 * headless loop then steps the game until time, a level limit, a signal or the closed window ends
 * it. Tear-down starts with the runtime, then the game's statics, then the stores, so the order of
 * declarations and blocks in Launch matters.
 */
#include "app/launch.h"

#include <csignal>
#include <functional>
#include <ostream>
#include <system_error>

#include "app/ads_settings_file.h"
#include "app/autoplay.h"
#include "app/dump_save.h"
#include "app/front_end.h"
#include "app/headless_loop.h"
#include "app/level_limit.h"
#include "app/platform_setup.h"
#include "app/store_closing.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/boot.h"
#include "game/core/data_manager.h"
#include "sdk/desktop/desktop_analytics.h"
#include "sdk/desktop/desktop_notifications.h"
#include "sdk/desktop/desktop_services.h"

namespace app {

namespace {

// Shared by the signal handler and the frame loops, which get its address and test it between
// frames; volatile sig_atomic_t is a type a handler may write.
volatile std::sig_atomic_t g_stop = 0;

// Sets the flag and nothing more, so the current frame finishes and Launch still closes the
// stores.
void RequestStop(int) {
    g_stop = 1;
}

// Returns the exit code, so a caller can report and leave in one statement.
int Fail(std::ostream& err, const std::string& message) {
    // Messages name files and folders from the command line and the content: one line each.
    err << "quillory: " << engine::LogEscape(message) << '\n';
    return 1;
}

using DumpFn = bool (*)(const std::filesystem::path&, std::ostream&);

// The service dumps say what went wrong themselves.
int DumpLog(DumpFn dump, const std::filesystem::path& file, std::ostream& out) {
    return dump(file, out) ? 0 : 1;
}

int DumpSaveOf(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!DumpSaveFile(dataDir / kSettingsFile, out, &error)) return Fail(err, error);
    return 0;
}

// The dumps only read: a missing folder is an empty one, and nothing is made.
bool DataDirReadable(const std::filesystem::path& dir, std::string* error) {
    // With an error code given, exists() yields false on failure instead of throwing, so a path
    // that cannot be examined passes like a missing one.
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec) || std::filesystem::is_directory(dir, ec)) return true;
    *error = "cannot use data folder " + dir.string() + ": not a folder";
    return false;
}

desktop::DesktopSettings DesktopSettingsOf(const AppOptions& options,
                                           const std::filesystem::path& dataDir) {
    desktop::DesktopSettings settings;
    settings.windowWidth = options.windowWidth;
    settings.windowHeight = options.windowHeight;
    settings.offscreen = options.offscreen;
    settings.checkStillFrames = options.checkStillFrames;
    settings.runSeconds = options.runSeconds;
    settings.screenshotFile = options.screenshot;
    settings.screenshotsAt = options.screenshotsAt;
    settings.recordFile = options.record;
    settings.replayFile = options.replay;
    settings.dataDir = dataDir;
    // --content-dir has been applied by now.
    settings.artDir = (std::filesystem::path(game::DataManager::ContentDir()) / "art").string();
    return settings;
}

// An explicit choice wins over the fallback: an offscreen run with neither autoplay nor replay
// gets Outside when the option is empty, but Ask when it is "ask".
sdk::desktop::ConsentMode ConsentModeOf(const AppOptions& options, bool nobodyToAnswer) {
    using sdk::desktop::ConsentMode;
    if (options.consent == "outside") return ConsentMode::Outside;
    if (options.consent == "accept") return ConsentMode::Accept;
    if (options.consent == "decline") return ConsentMode::Decline;
    if (options.consent.empty() && nobodyToAnswer) {
        engine::Log(
            "CONSENT: nobody can answer the consent form in this run (no window to tap, no "
            "--autoplay, no --replay): standing outside the consent region; --consent ask shows "
            "the form");
        return ConsentMode::Outside;
    }
    return ConsentMode::Ask;
}

}  // namespace

int Launch(const AppOptions& options, std::ostream& out, std::ostream& err) {
    std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (dataDir.empty()) return Fail(err, "no home folder known; give --data-dir");
    std::string error;
    // Handled before EnsureDataDir and OpenPlatform, so a dump touches neither. When several are
    // requested, the save wins, then the events.
    if (options.dumpSave || options.dumpEvents || options.dumpNotifications) {
        if (!DataDirReadable(dataDir, &error)) return Fail(err, error);
        if (options.dumpSave) return DumpSaveOf(dataDir, out, err);
        if (options.dumpEvents)
            return DumpLog(sdk::desktop::DumpEvents, dataDir / sdk::desktop::kAnalyticsFile, out);
        return DumpLog(sdk::desktop::DumpNotifications, dataDir / sdk::desktop::kNotificationsFile,
                       out);
    }
    if (!EnsureDataDir(dataDir, &error)) return Fail(err, error);

    auto platform = OpenPlatform(dataDir, &error);
    if (!platform) return Fail(err, error);
    if (!options.contentDir.empty()) game::DataManager::SetContentDir(options.contentDir);
    // Without a parsed start time manualClock stays empty, and the loops below get a null clock.
    if (auto start = ParseClockFlag(options.clock)) platform->manualClock.emplace(*start);
    if (options.offline) platform->device.SetNetworkReachable(false);
    platform->device.SetPlatform(options.platform);
    // Starts with a default value, so the dereference below is valid without a settings file; a
    // failed read empties it and returns at once.
    std::optional<sdk::AdsDeployment> adsDeployment = sdk::AdsDeployment{};
    if (!options.adsSettings.empty()) {
        adsDeployment = ReadAdsSettings(options.adsSettings, &error);
        if (!adsDeployment) return Fail(err, error);
    }
    // The window (or offscreen surface) and its sound go before the runtime that uses them.
    std::unique_ptr<FrontEnd> frontEnd;
    if (!options.headless) {
        bool noDisplay = false;
        frontEnd = OpenFrontEnd(DesktopSettingsOf(options, dataDir), &error, &noDisplay);
        if (!frontEnd) {
            // Falling back to headless needs two things: the module loaded but found no display,
            // and no screenshot, recording or replay was asked for. With --screenshot and no
            // display the run fails and suggests --offscreen.
            bool needsPictures = !options.screenshot.empty() || !options.screenshotsAt.empty() ||
                                 !options.record.empty() || !options.replay.empty();
            if (!noDisplay || needsPictures)
                return Fail(err, error + (noDisplay ? " (--offscreen needs no display)" : ""));
            err << "quillory: no display to open a window on, running headless ("
                << engine::LogEscape(error) << ")\n";
        }
    }

    sdk::desktop::DesktopOptions serviceOptions;
    serviceOptions.dataDir = dataDir;
    if (!options.remoteConfig.empty()) serviceOptions.remoteConfigFile = options.remoteConfig;
    // The services ask the device, so what the game sees and what they see agree.
    serviceOptions.networkReachable = [device = &platform->device] {
        // The pointer leads into platform, which is declared before the services and so outlives
        // this callback.
        return device->IsNetworkReachable();
    };
    // With no window a demo advert has nobody to watch it: it pays at once. A run nobody
    // answers (no display to tap, no script) cannot get past a consent form either.
    const bool noDisplay = !frontEnd || options.offscreen;
    const bool nobodyToAnswer = noDisplay && !options.autoplay && options.replay.empty();
    serviceOptions.ads.fill = options.ads != "none";
    // An offscreen run has a front end, so it gets Panel even though noDisplay is true.
    serviceOptions.ads.screen =
        frontEnd ? sdk::desktop::AdvertScreen::Panel : sdk::desktop::AdvertScreen::Instant;
    serviceOptions.consent.mode = ConsentModeOf(options, nobodyToAnswer);
    serviceOptions.consent.nativePrefs = platform->nativePrefs.get();
    serviceOptions.adsDeployment = *adsDeployment;
    sdk::Services services = sdk::desktop::MakeServices(serviceOptions);
    // A failed Boot is stored here rather than returned, so it too passes through the tear-down at
    // the end.
    int code = 0;
    {
        // The runtime goes before the services and the stores it was given.
        engine::Platform backends = platform->Backends();
        // The front end owns this backend and is declared outside the block, so it outlives the
        // runtime.
        if (frontEnd) backends.audio = frontEnd->audio();
        engine::Runtime runtime{backends};
        if (!game::Boot(runtime, services, &error)) {
            code = Fail(err, error);
        } else {
            // Cleared before the handlers go in; the other order could wipe out a signal that had
            // just arrived.
            g_stop = 0;
            std::signal(SIGINT, RequestStop);
            std::signal(SIGTERM, RequestStop);
            engine::ManualClock* clock = platform->manualClock ? &*platform->manualClock : nullptr;
            Autoplay autoplay;
            // A service of another type makes its cast null, and Autoplay is handed that null.
            autoplay.WatchServices(
                dynamic_cast<const sdk::desktop::DesktopConsent*>(services.consent.get()),
                dynamic_cast<const sdk::desktop::DesktopAds*>(services.ads.get()));
            autoplay.TakeAdverts(options.autoplayAdverts);
            std::function<engine::PointerState()> scripted;
            if (options.autoplay) scripted = [&autoplay] { return autoplay.Next(); };
            LevelLimit limit{options.levels};
            std::function<bool()> finished;
            // With a limit of 0 or less the function stays empty and levels never end the run.
            if (options.levels > 0) finished = [&] { return limit.Reached(runtime); };
            // The headless loop returns a frame count, not an exit code, so code stays 0 there.
            if (frontEnd)
                code = frontEnd->Run(runtime, services, &g_stop, clock, err, scripted, finished);
            else
                RunHeadless(runtime, services, options.runSeconds, &g_stop, clock,
                            options.autoplay ? &autoplay : nullptr, finished);
        }
    }
    game::ResetStatics();
    CloseStoresTogether(*platform, services);
    return code;
}

}  // namespace app
