#pragma once
#include <optional>
#include <string>

#include "sdk/ads.h"

namespace app {

// Reads the deployment's advert settings from a JSON object:
//   {"sdk_key": "...", "rewarded_unit": "...", "test_devices": ["...", "..."]}
// Every field is optional; each given one must have its form (sdk::IsSdkKey and the others).
// Null with a one-line message naming the file and the field, never a value, when it cannot be
// used.
std::optional<sdk::AdsDeployment> ReadAdsSettings(const std::string& path, std::string* error);

}  // namespace app
