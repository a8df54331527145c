#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The persistent key-value store. Integer and text values live under separate kinds: reading a
// key of the other kind, or one never written, gives 0 or empty text. Reads see every write at
// once; writes reach the disk together when the store is flushed, which the runtime does at the
// end of every frame, so the writes of one frame (one player action) are saved all or none.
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

    // Saves every change made since the last save as one transaction, now. True when nothing is
    // left unsaved; a refused save keeps the changes for the next one.
    virtual bool Flush() = 0;
    // The runtime's save at the end of a frame. After a refusal the store may wait a few frames
    // before it tries again, so a store that stays refused costs next to nothing per frame.
    virtual void EndFrame() { Flush(); }
    // True while changes are kept in memory only because the disk refused them.
    virtual bool SaveFailing() const = 0;
};

}  // namespace engine
