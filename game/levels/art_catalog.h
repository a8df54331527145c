#pragma once
#include <string>

#include "game/levels/art_manifest.h"

namespace game {

// The art manifest of the content folder in use, read once per folder, as the levels see it:
// null, with "LEVEL: <path>: <what>" in *error, when it cannot be used.
const ArtManifest* CurrentArt(std::string* error);

}  // namespace game
