/*
 * Turns the text of a configuration file into a text for each key. ParseRemoteConfigText rejects
 * the whole input when it is not a usable JSON object, but a single unusable value costs only its
 * own key and adds a note.
 */
#include "sdk/desktop/remote_config_text.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"

namespace sdk::desktop {

namespace {

// The value's text as the service would hand it over: texts as they stand, numbers in decimal,
// bools as "true"/"false". Anything else has no text.
std::optional<std::string> RemoteText(const nlohmann::json& value) {
    // Strings are taken apart from the rest because dump() would put quotes round them. Numbers
    // and bools dump bare: 3 gives "3", 1.50 gives "1.5".
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean() || value.is_number()) return value.dump();
    return std::nullopt;
}

}  // namespace

std::optional<RemoteConfigText> ParseRemoteConfigText(const std::string& text,
                                                      const std::string& name, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<RemoteConfigText> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const std::string shown = engine::LogEscape(name);
    // Checked before parsing, so a text nested too deep never becomes a JSON tree.
    if (auto deep = engine::JsonNestingFault(text)) return fail(shown + " is " + *deep);
    // With exceptions off, a syntax error comes back as a discarded value.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return fail(shown + " is not valid JSON");
    if (!json.is_object()) return fail(shown + " must hold a JSON object of keys to values");
    RemoteConfigText read;
    // A key repeated in the text appears here once, with its last value. An empty object succeeds
    // with no values.
    for (const auto& [key, value] : json.items()) {
        if (auto remote = RemoteText(value)) {
            read.values.emplace(key, std::move(*remote));
        } else {
            read.notes.push_back("REMOTE: " + shown + ": value of " + engine::LogQuote(key) +
                                 " is not a number, text or bool, key left undefined");
        }
    }
    return read;
}

}  // namespace sdk::desktop
