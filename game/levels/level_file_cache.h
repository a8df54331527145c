#pragma once
#include <optional>
#include <string>

#include "game/levels/level_data.h"

namespace game {

// ReadLevelFile for a file read again and again (every Gameplay scene builds its level): the
// file is read each time, and parsed only when its text (or the name the messages use) differs
// from the last good parse of that path, so an edited file is picked up at once.
std::optional<LevelData> ReadLevelFileCached(const std::string& path, const std::string& file,
                                             std::string* error);

}  // namespace game
