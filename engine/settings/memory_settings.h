#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/settings/settings.h"

namespace engine {

// A store that lives only as long as the object: the tests' store, and the read cache of the
// on-disk store. It keeps what a save has "committed" apart from what is live, so tests can see
// what a process stopped at any moment would have left on disk.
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

    bool Flush() override;
    bool SaveFailing() const override { return failing; }

    // Stores an entry as it stands, including an integer too wide for GetInt (which then reads
    // the default), so that a store loaded from disk keeps what it cannot use.
    void Put(const Entry& entry);
    // True when the store holds `entry` as it stands (kind and value): putting it changes nothing.
    bool Holds(const Entry& entry) const;

    // For tests. The entries as of the last save: what a killed process would leave.
    std::vector<Entry> Committed() const;
    // Saves that wrote something.
    int Commits() const { return commits; }
    // Plays a disk that refuses every save (full, read-only, locked) until turned off.
    void RefuseSaves(bool refuse) { refuseSaves = refuse; }
    // Called after every write or removal with its key (empty for DeleteAll).
    std::function<void(const std::string& key)> onWrite;

  private:
    void Changed(const std::string& key);

    std::map<std::string, Entry> entries;
    std::map<std::string, Entry> committed;
    bool dirty = false;
    bool failing = false;
    bool refuseSaves = false;
    int commits = 0;
};

}  // namespace engine
