#pragma once
#include <filesystem>
#include <functional>
#include <optional>

#include "sdk/desktop/desktop_ads.h"
#include "sdk/desktop/desktop_consent.h"
#include "sdk/services.h"

namespace sdk::desktop {

struct DesktopOptions {
    // Holds analytics.db and notifications.db; made when missing.
    std::filesystem::path dataDir;
    std::optional<std::filesystem::path> remoteConfigFile;
    bool offline = false;
    // When set, asked instead of the offline flag each time a service needs the network.
    std::function<bool()> networkReachable;
    DesktopAdsOptions ads;
    DesktopConsentOptions consent;
    // The deployment's advert settings, handed to the game as they are.
    AdsDeployment adsDeployment;
};

inline constexpr const char* kAnalyticsFile = "analytics.db";
inline constexpr const char* kNotificationsFile = "notifications.db";

Services MakeServices(const DesktopOptions& options);

}  // namespace sdk::desktop
