#pragma once
// The entries of the art manifest, one at a time; the manifest reader puts them together.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/levels/art_manifest.h"

namespace game {

// A member's text; empty when it is missing or not text.
std::string ArtText(const nlohmann::json& j, const char* key);
// Each reads one entry; the reason when it is unusable.
std::optional<std::string> ReadArtSprite(const nlohmann::json& j, ArtSprite* sprite);
std::optional<std::string> ReadArtRig(const std::string& name, const nlohmann::json& j,
                                      ArtRig* rig);

}  // namespace game
