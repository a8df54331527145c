#pragma once
#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/object.h"

namespace game {

// The level templates of a gameplay scene, level n (from 1) at n - 1. A scene plays one level,
// so a template may be left to be built the first time it is asked for: reading an entry never
// shows a difference between the two.
class LevelList {
  public:
    // Builds a template when first asked for; it may give null (nothing to stand in the list).
    using Maker = std::function<engine::GameObject*()>;

    void Add(engine::GameObject* level) { slots_.push_back({level, {}}); }
    void AddLater(Maker make) { slots_.push_back({nullptr, std::move(make)}); }

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    // The template at `index` (in range), built now if it was left for later.
    engine::GameObject* operator[](std::size_t index) const;
    // As [], or std::out_of_range past the end.
    engine::GameObject* at(std::size_t index) const;
    // True when the template at `index` exists as objects (was built or never left for later).
    bool IsBuilt(std::size_t index) const { return !slots_.at(index).make; }

    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = engine::GameObject*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = engine::GameObject*;

        iterator() = default;
        iterator(const LevelList* list, std::size_t index) : list_(list), index_(index) {}
        engine::GameObject* operator*() const { return (*list_)[index_]; }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const iterator& other) const = default;

      private:
        const LevelList* list_ = nullptr;
        std::size_t index_ = 0;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, slots_.size()}; }

  private:
    struct Slot {
        engine::GameObject* level = nullptr;
        Maker make;  // empty once built
    };
    mutable std::vector<Slot> slots_;
};

}  // namespace game
