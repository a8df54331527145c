#pragma once
// Reading what the real program's dumps print: stored records and analytics event names.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace testsupport {

// A stored record of a --dump-save object (kept as JSON text under its key), parsed: null when the
// key is missing or holds no text, a discarded value when the text is no JSON.
inline nlohmann::json StoredRecord(const nlohmann::json& save, const std::string& key) {
    auto it = save.find(key);
    if (it == save.end() || !it->is_string()) return {};
    return nlohmann::json::parse(it->get<std::string>(), nullptr, false);
}

// The names of a --dump-events run's events, oldest first, those `keep` takes.
inline std::vector<std::string> EventNames(const ProgramRun& events,
                                           const std::function<bool(const std::string&)>& keep) {
    std::vector<std::string> names;
    for (const std::string& line : events.OutLines()) {
        const std::string name = nlohmann::json::parse(line).value("name", "");
        if (keep(name)) names.push_back(name);
    }
    return names;
}

}  // namespace testsupport
