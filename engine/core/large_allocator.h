#pragma once
// An allocator for the engine's arrays that grow with the scene (the behaviours, the trigger
// sweep, the tweens, the object slots). Small arrays take ordinary memory; once one outgrows
// kLargeBytes its block is rounded up to whole huge pages, aligned to one and advised as such
// (huge_pages.h), so walking it each frame does not miss the address cache page after page.
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

namespace large_memory {

// Blocks from this size on are huge-page blocks; a small scene's arrays stay well below it.
inline constexpr std::size_t kLargeBytes = 512 * 1024;

void* Allocate(std::size_t bytes, std::size_t alignment);
// `bytes` and `alignment` as given to Allocate: they tell which kind of block it was.
void Free(void* p, std::size_t bytes, std::size_t alignment) noexcept;

}  // namespace large_memory

template <class T>
class LargeAllocator {
  public:
    using value_type = T;

    constexpr LargeAllocator() noexcept = default;
    template <class U>
    constexpr LargeAllocator(const LargeAllocator<U>&) noexcept {}  // NOLINT: rebinding

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(large_memory::Allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        large_memory::Free(p, n * sizeof(T), alignof(T));
    }

    template <class U>
    bool operator==(const LargeAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

}  // namespace engine
