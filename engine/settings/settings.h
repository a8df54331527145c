#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The persistent key-value store. Integer and text values live under separate kinds: reading a
// key of the other kind, or one never written, gives 0 or empty text. Every write is durable
// when it returns.
class Settings {
  public:
    struct Entry {
        std::string key;
        bool isInt = false;
        std::int64_t intValue = 0;
        std::string textValue;
    };

    virtual ~Settings() = default;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every stored entry, ordered by key.
    virtual std::vector<Entry> All() const = 0;
};

}  // namespace engine
