#pragma once
// Asks the system to back a range of memory with huge pages. On a large scene the arrays a frame
// walks span thousands of ordinary pages, more than the address cache holds; a few huge pages
// cover them instead. The range should start on a huge page and span whole ones.
#include <cstddef>

namespace engine::huge_pages {

// The size of a huge page, and the alignment of the ranges worth advising.
inline constexpr std::size_t kSize = 2 * 1024 * 1024;

// Advice only: returns false where the system has no such call or refuses it, and the memory
// then works as ordinary pages.
bool Advise(void* start, std::size_t bytes);

}  // namespace engine::huge_pages
