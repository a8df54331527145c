#pragma once
// How the skin and brush cards find the saved player and their entry of the authored table.
#include <vector>

#include "game/core/player_data.h"
#include "game/economy/reward_content.h"

namespace game::cosmetics {

// The saved player, or null before the data manager is up.
PlayerData* Player();
// Entry `id` of the skins' or the brushes' table, or null past its end.
const CosmeticEntry* Skin(int id);
const CosmeticEntry* Brush(int id);
// The player has reached the entry's unlock level.
bool Unlocked(const CosmeticEntry* entry);
// Id 0, the default, is owned without being listed.
bool Owned(const std::vector<int>& listed, int id);

}  // namespace game::cosmetics
