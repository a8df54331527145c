#include "engine/core/object_memory.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/core/huge_pages.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_OBJECT_MEMORY_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_OBJECT_MEMORY_PLAIN 1
#endif
#endif

namespace engine::object_memory {

#if !defined(ENGINE_OBJECT_MEMORY_PLAIN)
namespace {

constexpr std::size_t kGrain = 16;       // size classes step by this, and align to it
constexpr std::size_t kLargest = 1024;   // bigger objects are plain allocations
constexpr std::size_t kRun = 64 * 1024;  // one class's objects are carved from runs this big
constexpr std::size_t kBlock = huge_pages::kSize;  // runs come from blocks of a huge page

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* next = nullptr;  // the unused part of the class's current run
    char* end = nullptr;
};

struct Pool {
    std::array<SizeClass, kLargest / kGrain + 1> classes{};
    char* blockNext = nullptr;  // the unused part of the current block
    char* blockEnd = nullptr;

    char* NewRun() {
        if (blockNext == blockEnd) {
            void* block = std::aligned_alloc(kBlock, kBlock);
            if (!block) throw std::bad_alloc();
            huge_pages::Advise(block, kBlock);  // advice only: plain pages do as well
            blockNext = static_cast<char*>(block);
            blockEnd = blockNext + kBlock;
        }
        char* run = blockNext;
        blockNext += kRun;
        return run;
    }
};

Pool& ThePool() {
    static Pool* pool = new Pool();  // outlives every static object that may still free
    return *pool;
}

}  // namespace
#endif

void* Allocate(std::size_t size) {
#if defined(ENGINE_OBJECT_MEMORY_PLAIN)
    return ::operator new(size);
#else
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t cls = ClassOf(size);
    SizeClass& c = ThePool().classes[cls];
    if (FreeNode* node = c.free) {
        c.free = node->next;
        return node;
    }
    const std::size_t bytes = cls * kGrain;
    if (std::size_t(c.end - c.next) < bytes) {
        c.next = ThePool().NewRun();
        c.end = c.next + kRun / bytes * bytes;
    }
    void* p = c.next;
    c.next += bytes;
    return p;
#endif
}

void Free(void* p, std::size_t size) {
    if (!p) return;
#if defined(ENGINE_OBJECT_MEMORY_PLAIN)
    ::operator delete(p);
    (void)size;
#else
    if (size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    SizeClass& c = ThePool().classes[ClassOf(size)];
    auto* node = static_cast<FreeNode*>(p);
    node->next = c.free;
    c.free = node;
#endif
}

}  // namespace engine::object_memory
