#include "engine/core/object_ref.h"

namespace engine {

std::vector<std::uint32_t>& ObjectSlots::generations() {
    static std::vector<std::uint32_t> g;
    return g;
}

std::vector<std::uint32_t>& ObjectSlots::freeList() {
    static std::vector<std::uint32_t> f;
    return f;
}

ObjectSlots::Handle ObjectSlots::Acquire() {
    auto& gens = generations();
    auto& free = freeList();
    if (!free.empty()) {
        std::uint32_t i = free.back();
        free.pop_back();
        return {i, gens[i]};
    }
    gens.push_back(1);
    return {std::uint32_t(gens.size() - 1), 1};
}

void ObjectSlots::Release(Handle h) {
    if (!Alive(h)) return;
    auto& gens = generations();
    if (++gens[h.index] == 0) gens[h.index] = 1;
    freeList().push_back(h.index);
}

}  // namespace engine
