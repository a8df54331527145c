#pragma once
// content/art/manifest.json as the renderer reads it: the game's own reader, with the renderer's
// names for its parts and the renderer's wording of what is wrong with it.
#include <optional>
#include <string>

#include "game/levels/art_manifest.h"

namespace app::desktop {

using game::ArtManifest;
using game::kReferencePixelsPerUnit;
using SpriteInfo = game::ArtSprite;
using RigPart = game::ArtRigPart;
using Rig = game::ArtRig;
using RigSkin = game::ArtSkin;

// Null, with a message naming the file and the entry, when the manifest cannot be used.
std::optional<ArtManifest> LoadArtManifest(const std::string& path, std::string* error);
std::optional<ArtManifest> ParseArtManifest(const std::string& text, const std::string& source,
                                            std::string* error);

}  // namespace app::desktop
