/*
 * Turns the text of one JSON file into an AdsDeployment, all or nothing: the first check that
 * fails ends the reading, and no half-filled settings come back. The text is read, measured,
 * parsed and then checked field by field. Keys it does not look for are ignored.
 */
#include "app/ads_settings_file.h"

#include <nlohmann/json.hpp>

#include "engine/core/outside_text.h"

namespace app {

namespace {

// Exactly 65536 bytes still pass. The messages below spell out both limits, so change them
// together.
constexpr std::size_t kMaxBytes = 64 * 1024;
constexpr std::size_t kMaxTestDevices = 16;

}  // namespace

std::optional<sdk::AdsDeployment> ReadAdsSettings(const std::string& path, std::string* error) {
    // Gives back an empty result that a check can return directly; text_field uses it only for the
    // message.
    auto fail = [&](const std::string& why) -> std::optional<sdk::AdsDeployment> {
        if (error) *error = "advert settings " + path + ": " + why;
        return std::nullopt;
    };
    // Read as every outside file is: a FIFO or a device is refused, never waited on.
    std::string reason;
    const auto text = engine::ReadOutsideFile(path, &reason);
    if (!text) return fail(reason);
    if (text->size() > kMaxBytes) return fail("larger than 64 KiB");
    // Settings files are flat: anything nested deeper is dropped, and then fails its check.
    nlohmann::json root = nlohmann::json::parse(
        *text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= 2; },
        false);
    if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");

    sdk::AdsDeployment settings;
    // A missing field keeps its default and passes, while an explicit null fails as not a string.
    // The type is tested first because get would throw on another one.
    auto text_field = [&](const char* name, bool (*valid)(const std::string&), const char* form,
                          std::string& out) -> bool {
        auto it = root.find(name);
        if (it == root.end()) return true;
        if (!it->is_string() || !valid(it->get<std::string>())) {
            fail(std::string("\"") + name + "\" must be " + form);
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    if (!text_field("sdk_key", sdk::IsSdkKey, "86 letters, digits, '_' or '-'", settings.sdkKey) ||
        !text_field("rewarded_unit", sdk::IsRewardedUnitId, "16 lower-case hexadecimal digits",
                    settings.rewardedUnitId))
        return std::nullopt;
    // An empty list passes, and so do 16 entries; 17 are refused.
    if (auto it = root.find("test_devices"); it != root.end()) {
        if (!it->is_array() || it->size() > kMaxTestDevices)
            return fail("\"test_devices\" must be a list of at most 16 UUIDs");
        for (const auto& id : *it) {
            if (!id.is_string() || !sdk::IsTestDeviceId(id.get<std::string>()))
                return fail("\"test_devices\" must hold 36-character UUIDs");
            settings.testDeviceIds.push_back(id.get<std::string>());
        }
    }
    return settings;
}

}  // namespace app
