#include "game/economy/cosmetic_lookup.h"

#include <algorithm>

#include "game/core/data_manager.h"

namespace game::cosmetics {

namespace {

const CosmeticEntry* At(const std::vector<CosmeticEntry>& table, int id) {
    return id >= 0 && id < int(table.size()) ? &table[std::size_t(id)] : nullptr;
}

}  // namespace

PlayerData* Player() {
    return DataManager::Instance ? &DataManager::Instance->playerData : nullptr;
}

const CosmeticEntry* Skin(int id) {
    return At(Rewards().skins, id);
}

const CosmeticEntry* Brush(int id) {
    return At(Rewards().brushes, id);
}

bool Unlocked(const CosmeticEntry* entry) {
    const PlayerData* p = Player();
    return p && entry && p->level >= entry->unlockLevel;
}

bool Owned(const std::vector<int>& listed, int id) {
    return id == 0 || std::find(listed.begin(), listed.end(), id) != listed.end();
}

}  // namespace game::cosmetics
