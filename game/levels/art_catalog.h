#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/math/vec.h"
#include "game/core/player_type.h"
#include "game/levels/level_data.h"

namespace game {

// What levels need to know of the art (content/art/manifest.json): which world sprites exist,
// their drawn size, the trigger boxes and standing spots the art suggests, where a kind's
// emblem goes on the gate kit, the kind colours and the character rigs.
struct ArtSprite {
    engine::Vec2 size{1, 1};
    std::optional<LevelBox> box;
    std::optional<engine::Vec2> stand;
    std::optional<engine::Vec2> emblem;  // from the sprite's centre, world units, y up
    float emblemScale = 1;
};

class ArtCatalog {
  public:
    // Null, with "LEVEL: <path>: <what>" in *error, when the manifest cannot be used.
    static std::optional<ArtCatalog> Read(const std::string& manifestPath, std::string* error);
    // The manifest of the content folder in use, read once per folder; null when unusable.
    static const ArtCatalog* Current(std::string* error);

    const ArtSprite* Sprite(const std::string& name) const;
    // The skeleton (rig) name of a kind's character, e.g. "girl"; empty when there is none.
    std::string Rig(PlayerType kind) const;
    engine::Color Tint(PlayerType kind) const;

  private:
    std::map<std::string, ArtSprite> sprites_;
    std::map<PlayerType, std::string> rigs_;
    std::map<PlayerType, engine::Color> tints_;
};

}  // namespace game
