#pragma once
#include <cstdint>

#include "engine/core/large_allocator.h"

namespace engine {

// Generation-checked slots: every engine object takes one when made and gives it back when it is
// finally destroyed, so a handle to a destroyed object reads as dead even if the slot is reused.
class ObjectSlots {
  public:
    struct Handle {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;  // 0 never names a live object
    };
    static Handle Acquire();
    static void Release(Handle h);
    static bool Alive(Handle h) {
        return h.generation != 0 && h.index < generations_.size() &&
               generations_[h.index] == h.generation;
    }
    // Asks the cache for what Alive(h) reads, ahead of a walk over many handles.
    static void Prefetch(Handle h) {
        if (h.index < generations_.size()) __builtin_prefetch(generations_.data() + h.index);
    }

  private:
    // Constant-initialised, so they exist before any object is made and outlast every object
    // that a static may still free at exit.
    static inline LargeVector<std::uint32_t> generations_;
    static inline std::vector<std::uint32_t> freeList_;
};

class Object;

// A reference that reads as null once its target is destroyed.
template <class T>
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(T* target) { Reset(target); }  // NOLINT: implicit on purpose, like a pointer
    ObjectRef& operator=(T* target) {
        Reset(target);
        return *this;
    }
    T* Get() const { return ObjectSlots::Alive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Asks the cache for what Get reads and for the target itself; reads neither, so it is safe
    // on a reference whose target is gone.
    void Prefetch() const {
        ObjectSlots::Prefetch(handle_);
        __builtin_prefetch(ptr_);
    }
    bool operator==(const ObjectRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    void Reset(T* target);
    T* ptr_ = nullptr;
    ObjectSlots::Handle handle_{};
};

}  // namespace engine
