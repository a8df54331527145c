/*
 * Prepares the data folder and the backends a desktop run needs. OpenPlatform opens both stores
 * and sets up the device; Backends then lends out raw pointers into that DesktopPlatform, which
 * keeps ownership.
 */
#include "app/platform_setup.h"

#include <system_error>

namespace app {

bool EnsureDataDir(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that already exists is no error to create_directories; the second test turns down a
    // path that is something else, where ec may be clear.
    if (!ec && std::filesystem::is_directory(dir, ec)) return true;
    if (error) {
        *error = "cannot use data folder " + dir.string() + ": " +
                 (ec ? ec.message() : std::string("not a folder"));
    }
    return false;
}

engine::Platform DesktopPlatform::Backends() {
    engine::Platform platform;
    platform.settings = settings.get();
    platform.nativePrefs = nativePrefs.get();
    // The clocks differ in type, so the conditional needs one side cast to their common base.
    platform.clock = manualClock ? static_cast<engine::Clock*>(&*manualClock) : &clock;
    platform.device = &device;
    return platform;
}

std::unique_ptr<DesktopPlatform> OpenPlatform(const std::filesystem::path& dataDir,
                                              std::string* error) {
    auto platform = std::make_unique<DesktopPlatform>();
    platform->settings = engine::SqliteSettings::Open((dataDir / kSettingsFile).string(), error);
    if (!platform->settings) return nullptr;
    platform->nativePrefs =
        engine::SqliteSettings::Open((dataDir / kNativePrefsFile).string(), error);
    // Returning here destroys platform, which closes the settings store already opened.
    if (!platform->nativePrefs) return nullptr;
    // The desktop stands for the phone; --platform may say otherwise.
    platform->device.SetPlatform(kDefaultPlatform);
    // A platform value, kept with the platform's preferences rather than in the game's save.
    platform->device.SetAdvertisingId(engine::StoredAdvertisingId(*platform->nativePrefs));
    return platform;
}

}  // namespace app
