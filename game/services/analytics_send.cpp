/*
 * Looks the analytics service up at each call, so an event sent before boot is dropped, not
 * queued.
 */
#include "game/services/analytics_send.h"

#include "game/boot.h"

namespace game {

sdk::Analytics* GameAnalytics() {
    return HasGameServices() ? GameServices().analytics.get() : nullptr;
}

void SendAnalyticsEvent(const std::string& name, const sdk::Params& params) {
    if (sdk::Analytics* analytics = GameAnalytics()) analytics->LogEvent(name, params);
}

}  // namespace game
