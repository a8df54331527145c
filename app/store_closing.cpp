/*
 * Closes four stores side by side, three on threads of their own and the settings on the calling
 * thread.
 */
#include "app/store_closing.h"

#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace app {

void CloseStoresTogether(DesktopPlatform& platform, sdk::Services& services) {
    const std::function<void()> closes[] = {
        [&] { services.analytics.reset(); },
        [&] { services.notifications.reset(); },
        [&] { platform.nativePrefs.reset(); },
    };
    std::vector<std::thread> threads;
    for (const auto& close : closes) {
        try {
            threads.emplace_back(close);
        } catch (const std::system_error&) {
            close();  // no thread to be had: closed here, in turn
        }
    }
    platform.settings.reset();
    // The closures reach platform and services by reference, so every thread must finish before
    // the caller may destroy either.
    for (std::thread& thread : threads) thread.join();
}

}  // namespace app
