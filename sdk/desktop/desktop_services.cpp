/*
 * Builds the set of desktop services from one options struct. The data folder is made first
 * because the analytics and notification databases are placed inside it. Remote configuration,
 * adverts and consent get the same function for asking whether the network is reachable, and those
 * three and analytics share the queue in `services`.
 */
#include "sdk/desktop/desktop_services.h"

#include <iostream>
#include <system_error>

#include "sdk/desktop/desktop_analytics.h"
#include "sdk/desktop/desktop_attribution.h"
#include "sdk/desktop/desktop_notifications.h"
#include "sdk/desktop/desktop_push.h"
#include "sdk/desktop/desktop_remote_config.h"

namespace sdk::desktop {

Services MakeServices(const DesktopOptions& options) {
    // The error_code overload reports instead of throwing; a folder that already exists is no
    // error.
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error) {
        // The services that keep files report their own failure; play goes on without them.
        std::cerr << "SDK: cannot make data folder " << options.dataDir << " (" << error.message()
                  << ")\n";
    }
    std::function<bool()> reachable = options.networkReachable;
    // The flag is captured by value, so the function stays valid after `options` is gone.
    if (!reachable) reachable = [offline = options.offline] { return !offline; };

    // Nothing below makes the queue, so Services has to bring its own.
    Services services;
    services.analytics =
        std::make_unique<DesktopAnalytics>(options.dataDir / kAnalyticsFile, services.queue);
    services.remoteConfig =
        std::make_unique<DesktopRemoteConfig>(options.remoteConfigFile, reachable, services.queue);
    services.push = std::make_unique<DesktopPush>();
    services.notifications =
        std::make_unique<DesktopNotifications>(options.dataDir / kNotificationsFile);
    services.ads = std::make_unique<DesktopAds>(options.ads, reachable, services.queue);
    services.consent = std::make_unique<DesktopConsent>(options.consent, reachable, services.queue);
    services.attribution = std::make_unique<DesktopAttribution>();
    services.adsDeployment = options.adsDeployment;
    return services;
}

}  // namespace sdk::desktop
