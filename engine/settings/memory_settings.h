#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/settings/settings.h"

namespace engine {

// A store that lives only as long as the object: the tests' store, and the read cache of the
// on-disk store.
class MemorySettings : public Settings {
  public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<Entry> All() const override;

    // Stores an entry as it stands, including an integer too wide for GetInt (which then reads
    // the default), so that a store loaded from disk keeps what it cannot use.
    void Put(const Entry& entry);

  private:
    std::map<std::string, Entry> entries;
};

}  // namespace engine
