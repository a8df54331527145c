#include "engine/core/large_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/huge_pages.h"

namespace {
using namespace engine;

// A vector that grows from ordinary memory into huge-page blocks and shrinks back hands each
// block back the way it came (a mismatch is caught by the sanitizers) and keeps its elements.
TEST(LargeAllocatorTest, VectorGrowsIntoHugePageBlocksAndBackKeepingItsElements) {
    LargeVector<std::uint32_t> v;
    const std::size_t large = 3 * large_memory::kLargeBytes / sizeof(std::uint32_t);
    for (std::uint32_t i = 0; i < large; ++i) v.push_back(i * 7u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % huge_pages::kSize, 0u);
    for (std::uint32_t i = 0; i < large; i += 4099) ASSERT_EQ(v[i], i * 7u);
    v.resize(100);
    v.shrink_to_fit();
    for (std::uint32_t i = 0; i < 100; ++i) ASSERT_EQ(v[i], i * 7u);
    LargeVector<std::uint32_t> copy = v;
    EXPECT_EQ(copy, v);
}

// A large block is usable to its end whether or not the system took the advice, and advice it
// cannot take (a range not on a page boundary) is refused without harm.
TEST(LargeAllocatorTest, LargeBlocksWorkWithOrWithoutTheAdvice) {
    const std::size_t bytes = large_memory::kLargeBytes + 12345;
    auto* p = static_cast<unsigned char*>(large_memory::Allocate(bytes, 64));
    ASSERT_NE(p, nullptr);
    std::memset(p, 0xA5, bytes);
    EXPECT_EQ(p[bytes - 1], 0xA5);
    EXPECT_FALSE(huge_pages::Advise(p + 1, 4096));
    EXPECT_EQ(p[1], 0xA5);
    large_memory::Free(p, bytes, 64);

    // Over-aligned small blocks keep their alignment.
    void* small = large_memory::Allocate(256, 128);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(small) % 128, 0u);
    large_memory::Free(small, 256, 128);
}

}  // namespace
