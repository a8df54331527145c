#pragma once
#include <cstdint>
#include <string>

#include "sdk/analytics.h"

namespace game {

// An integer parameter, sent as the analytics service's integer type.
inline sdk::Param IntParam(std::string name, std::int64_t value) {
    return sdk::Param{std::move(name), sdk::ParamValue{value}};
}

// Sends one event through the booted services; without an analytics service it is dropped,
// since logging never fails from the caller's side.
void SendAnalyticsEvent(const std::string& name, const sdk::Params& params = {});

// The booted analytics service, or null when there is none.
sdk::Analytics* GameAnalytics();

}  // namespace game
