/*
 * Hands out slots, freed ones first, and retires a slot's old handles by changing its generation.
 */
#include "engine/core/object_ref.h"

namespace engine {

ObjectSlots::Handle ObjectSlots::Acquire() {
    if (!freeList_.empty()) {
        std::uint32_t i = freeList_.back();
        freeList_.pop_back();
        return {i, generations_[i]};
    }
    generations_.push_back(1);
    return {std::uint32_t(generations_.size() - 1), 1};
}

void ObjectSlots::Release(Handle h) {
    if (!Alive(h)) return;
    // Zero marks a dead handle, so a counter that wraps restarts at 1.
    if (++generations_[h.index] == 0) generations_[h.index] = 1;
    freeList_.push_back(h.index);
}

}  // namespace engine
