/*
 * Forwards the range to madvise where the platform defines MADV_HUGEPAGE; elsewhere it does
 * nothing and returns false.
 */
#include "engine/core/huge_pages.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::huge_pages {

bool Advise(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    return madvise(start, bytes, MADV_HUGEPAGE) == 0;
#else
    (void)start;
    (void)bytes;
    return false;
#endif
}

}  // namespace engine::huge_pages
