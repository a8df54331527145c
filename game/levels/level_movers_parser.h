#pragma once
#include "game/levels/level_data.h"
#include "game/levels/level_fields.h"

namespace game::levelread {

// The top-level members of a level file that hold moving things.
inline constexpr const char* kMoverMembers[] = {"monsters", "platforms", "bus", "decorations"};

// Reads them into `level`; false with the first problem kept in `r`.
bool ReadMovers(Reader& r, const Json& root, LevelData& level);

}  // namespace game::levelread
