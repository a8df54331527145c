#pragma once
#include <string>

#include "engine/core/object.h"
#include "game/levels/art_manifest.h"
#include "game/levels/level_data.h"

namespace game {

// Whether the art has every sprite and box the level's moving things need; false with
// "LEVEL: <file>: <where>: <what>" in *error.
bool CheckMoverArt(const LevelData& level, const ArtManifest& art, std::string* error);

// Builds them under the level's root: monsters tagged "Monster" on their waypoint paths with
// their dotted routes, platforms (tagged "Monster" too) that drive once, the bus and its stop,
// and the moving decorations.
void BuildMovers(const LevelData& level, const ArtManifest& art, engine::GameObject* root);

}  // namespace game
