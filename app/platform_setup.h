#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/manual_clock.h"
#include "engine/device/system_clock.h"
#include "engine/settings/sqlite_settings.h"

namespace app {

inline constexpr const char* kSettingsFile = "settings.db";
inline constexpr const char* kNativePrefsFile = "native_prefs.db";
inline constexpr const char* kDefaultPlatform = "Android";

// Makes the data folder when missing; false with a one-line message naming it otherwise.
bool EnsureDataDir(const std::filesystem::path& dir, std::string* error);

// The desktop backends of the runtime. They outlive the runtime made from them.
struct DesktopPlatform {
    std::unique_ptr<engine::SqliteSettings> settings;     // the game's store
    std::unique_ptr<engine::SqliteSettings> nativePrefs;  // stands for the OS preferences
    engine::SystemClock clock;
    // Set from --clock: the device clock then moves only with the frames run.
    std::optional<engine::ManualClock> manualClock;
    engine::Device device;

    engine::Platform Backends();
};

// Opens both stores in the data folder. Null, with a message naming the file, when either
// cannot be used.
std::unique_ptr<DesktopPlatform> OpenPlatform(const std::filesystem::path& dataDir,
                                              std::string* error);

}  // namespace app
