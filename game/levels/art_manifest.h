#pragma once
// content/art/manifest.json, read once for the levels and the renderer alike: each sprite's file,
// space, size, pivot, slices and tiling, the boxes, standing spots and emblems the art suggests,
// the character rigs, the Girl's skins and the kind colours.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "game/core/player_type.h"
#include "game/levels/level_data.h"

namespace game {

// Reference-screen pixels per world unit: the camera shows 10 units over 1920 px.
inline constexpr float kReferencePixelsPerUnit = 192;

struct ArtSprite {
    std::string file;  // beside the manifest
    bool ui = false;   // size in interface px; otherwise in world units
    engine::Vec2 size;
    engine::Vec2 pivot{0.5f, 0.5f};             // fractions from the top-left, y down
    engine::Vec2 viewBox;                       // SVG units: world size × 100, or the ui size
    std::optional<std::array<float, 4>> slice;  // left, top, right, bottom in interface px
    bool tileX = false, tileY = false;
    // What a level may take from the art when it gives none of its own.
    std::optional<LevelBox> box;
    std::optional<engine::Vec2> stand;
    std::optional<engine::Vec2> emblem;  // from the sprite's centre, world units, y up
    float emblemScale = 1;

    // The drawn size in world units (a ui sprite placed in the world keeps its on-screen size).
    engine::Vec2 WorldSize() const { return ui ? size / kReferencePixelsPerUnit : size; }
    // The drawn size in interface px (a world sprite in the UI keeps its size as seen in play).
    engine::Vec2 InterfaceSize() const { return ui ? size : size * kReferencePixelsPerUnit; }
};

struct ArtRigPart {
    std::string slot;  // leg_l, leg_r, body, arm_l, arm_r, head
    std::string sprite;
    std::string back;     // the head from behind; empty for other parts
    engine::Vec2 offset;  // the joint from the feet origin, world units, y up
};

struct ArtRig {
    std::string name;               // girl, bookboy, ...
    std::string kind;               // Girl, BookBoy, ...
    std::vector<ArtRigPart> parts;  // back to front
};

struct ArtSkin {
    std::string name;  // as the game names it: "skin 00", "skin02", ...
    std::string head, body, backHead;
};

// Why a manifest cannot be used; each reader words it in its own way.
struct ArtManifestFault {
    enum class Kind { Unreadable, NotJson, TooDeep, NoSprites, BadEntry };
    Kind kind = Kind::Unreadable;
    // Unreadable: why ("cannot be read", "not a regular file", "larger than 16 MiB"); TooDeep:
    // where ("nested deeper than 64 levels (line 1, column 65)"); BadEntry: the entry and its
    // fault, e.g. "sprite a: not an object".
    std::string entry;
};

class ArtManifest {
  public:
    // Null, with the fault in *fault, when the manifest cannot be used.
    static std::optional<ArtManifest> Load(const std::string& path, ArtManifestFault* fault);
    static std::optional<ArtManifest> Parse(const std::string& text, ArtManifestFault* fault);

    const ArtSprite* Find(const std::string& sprite) const;
    // A sprite drawn in world units; null for interface sprites, which levels never place.
    const ArtSprite* WorldSprite(const std::string& sprite) const;
    // A rig by skeleton name, matched loosely ("girl", "Girl", "girl_skeleton"); null if none.
    const ArtRig* FindRig(const std::string& skeleton) const;
    // The skin of a rig by the game's name; null when the rig has no such skin.
    const ArtSkin* FindSkin(const ArtRig& rig, const std::string& skin) const;
    // The skeleton (rig) name of a kind's character, e.g. "girl"; empty when there is none.
    std::string RigName(PlayerType kind) const;
    engine::Color Tint(PlayerType kind) const;
    const std::map<std::string, ArtSprite>& sprites() const { return sprites_; }
    const std::map<std::string, ArtRig>& rigs() const { return rigs_; }

  private:
    std::map<std::string, ArtSprite> sprites_;
    std::map<std::string, ArtRig> rigs_;
    std::map<std::string, std::vector<ArtSkin>> skins_;
    std::map<PlayerType, engine::Color> tints_;
};

}  // namespace game
