#pragma once
#include <optional>
#include <string_view>

#include "game/core/player_type.h"

namespace game {

// The name of a kind, which is also the tag of a goal of that kind: "Girl", "BookBoy", ...
const char* KindTag(PlayerType kind);
// The kind named so, letter for letter; none for any other text.
std::optional<PlayerType> KindFromName(std::string_view name);

}  // namespace game
