#pragma once
// Run-time listeners of a widget event (a button's click, a toggle's change).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using ListenerId = std::uint64_t;

    // Returns an id for RemoveListener; 0 (and nothing added) for an empty function.
    ListenerId AddListener(std::function<void(Args...)> fn) {
        if (!fn) {
            EngineAssert(false, "UI: AddListener with an empty function");
            return 0;
        }
        ListenerId id = nextId_++;
        entries_.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return id;
    }

    bool RemoveListener(ListenerId id) {
        return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void RemoveAllListeners() { entries_.clear(); }
    std::size_t listenerCount() const { return entries_.size(); }

    // Calls the listeners present when it starts, in the order they were added. One added meanwhile
    // waits for the next Invoke; one removed meanwhile is skipped if it has not run yet.
    void Invoke(Args... args) {
        std::vector<Entry> snapshot = entries_;  // shared functions survive their own removal
        for (auto& e : snapshot)
            if (Registered(e.id)) (*e.fn)(args...);
    }

  private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    bool Registered(ListenerId id) const {
        for (auto& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
