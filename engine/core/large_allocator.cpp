/*
 * Serves small blocks from operator new and large ones from aligned_alloc; Free repeats the same
 * size and alignment tests to pick the matching release.
 */
#include "engine/core/large_allocator.h"

#include <cstdlib>

#include "engine/core/huge_pages.h"

namespace engine::large_memory {

namespace {
std::size_t RoundToHugePages(std::size_t bytes) {
    // Rounds up: 512 KiB becomes 2 MiB, exactly 2 MiB stays, and one byte more becomes 4 MiB.
    return (bytes + huge_pages::kSize - 1) / huge_pages::kSize * huge_pages::kSize;
}
}  // namespace

void* Allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes < kLargeBytes) {
        if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return ::operator new(bytes, std::align_val_t(alignment));
        return ::operator new(bytes);
    }
    const std::size_t rounded = RoundToHugePages(bytes);
    // The size is rounded first because aligned_alloc expects a multiple of the alignment.
    void* p = std::aligned_alloc(huge_pages::kSize, rounded);
    if (!p) throw std::bad_alloc();
    huge_pages::Advise(p, rounded);  // without huge pages the block still works as it is
    return p;
}

void Free(void* p, std::size_t bytes, std::size_t alignment) noexcept {
    if (!p) return;
    if (bytes < kLargeBytes) {
        if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete(p, std::align_val_t(alignment));
        else
            ::operator delete(p);
        return;
    }
    std::free(p);
}

}  // namespace engine::large_memory
