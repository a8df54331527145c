/*
 * Keeps settings in a sorted map, with a second map as the copy taken by the last successful
 * Flush. Setters and deletions change the live map and then call Changed, which marks it dirty and
 * tells the `onWrite` listener. Flush copies live to committed only when dirty.
 */
#include "engine/settings/memory_settings.h"

#include <limits>

namespace engine {

namespace {

std::vector<Settings::Entry> Values(const std::map<std::string, Settings::Entry>& entries) {
    std::vector<Settings::Entry> all;
    all.reserve(entries.size());
    for (const auto& [key, entry] : entries) all.push_back(entry);
    return all;
}

}  // namespace

int MemorySettings::GetInt(const std::string& key, int defaultValue) const {
    auto it = entries.find(key);
    if (it == entries.end() || !it->second.isInt) return defaultValue;
    const std::int64_t value = it->second.intValue;
    // An entry may hold 64 bits: 3000000000 does not fit a 32-bit int, so it reads as the default
    // while HasKey still says true.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

void MemorySettings::SetInt(const std::string& key, int value) {
    Put(Entry{key, true, value, {}});
    Changed(key);
}

std::string MemorySettings::GetString(const std::string& key,
                                      const std::string& defaultValue) const {
    auto it = entries.find(key);
    if (it == entries.end() || it->second.isInt) return defaultValue;
    return it->second.textValue;
}

void MemorySettings::SetString(const std::string& key, const std::string& value) {
    Put(Entry{key, false, 0, value});
    Changed(key);
}

bool MemorySettings::HasKey(const std::string& key) const {
    return entries.contains(key);
}

void MemorySettings::DeleteKey(const std::string& key) {
    // Erasing an absent key still counts as a change.
    entries.erase(key);
    Changed(key);
}

void MemorySettings::DeleteAll() {
    entries.clear();
    Changed("");
}

std::vector<Settings::Entry> MemorySettings::All() const {
    return Values(entries);
}

bool MemorySettings::Flush() {
    // Comes before the refusal check, so with nothing to save even a refusing store reports
    // success and `commits` stays put.
    if (!dirty) return true;
    if (refuseSaves) {
        failing = true;
        return false;
    }
    committed = entries;
    dirty = false;
    failing = false;
    ++commits;
    return true;
}

// Leaves `dirty` alone and calls no listener, so on its own it gives Flush nothing to save.
void MemorySettings::Put(const Entry& entry) {
    entries.insert_or_assign(entry.key, entry);
}

bool MemorySettings::Holds(const Entry& entry) const {
    auto it = entries.find(entry.key);
    if (it == entries.end() || it->second.isInt != entry.isInt) return false;
    return entry.isInt ? it->second.intValue == entry.intValue
                       : it->second.textValue == entry.textValue;
}

std::vector<Settings::Entry> MemorySettings::Committed() const {
    return Values(committed);
}

void MemorySettings::Changed(const std::string& key) {
    dirty = true;
    if (onWrite) onWrite(key);
}

}  // namespace engine
