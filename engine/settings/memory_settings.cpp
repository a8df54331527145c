#include "engine/settings/memory_settings.h"

#include <limits>

namespace engine {

int MemorySettings::GetInt(const std::string& key, int defaultValue) const {
    auto it = entries.find(key);
    if (it == entries.end() || !it->second.isInt) return defaultValue;
    const std::int64_t value = it->second.intValue;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

void MemorySettings::SetInt(const std::string& key, int value) {
    Put(Entry{key, true, value, {}});
}

std::string MemorySettings::GetString(const std::string& key,
                                      const std::string& defaultValue) const {
    auto it = entries.find(key);
    if (it == entries.end() || it->second.isInt) return defaultValue;
    return it->second.textValue;
}

void MemorySettings::SetString(const std::string& key, const std::string& value) {
    Put(Entry{key, false, 0, value});
}

bool MemorySettings::HasKey(const std::string& key) const {
    return entries.contains(key);
}

void MemorySettings::DeleteKey(const std::string& key) {
    entries.erase(key);
}

void MemorySettings::DeleteAll() {
    entries.clear();
}

std::vector<Settings::Entry> MemorySettings::All() const {
    std::vector<Entry> all;
    all.reserve(entries.size());
    for (const auto& [key, entry] : entries) all.push_back(entry);
    return all;
}

void MemorySettings::Put(const Entry& entry) {
    entries.insert_or_assign(entry.key, entry);
}

}  // namespace engine
