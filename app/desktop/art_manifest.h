#pragma once
// content/art/manifest.json as the renderer needs it: each sprite's file, space, size, pivot and
// slices, the character rigs and the Girl's skins.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace app::desktop {

// Reference-screen pixels per world unit: the camera shows 10 units over 1920 px.
inline constexpr float kReferencePixelsPerUnit = 192;

struct SpriteInfo {
    std::string file;  // beside the manifest
    bool ui = false;   // size in interface px; otherwise in world units
    engine::Vec2 size;
    engine::Vec2 pivot{0.5f, 0.5f};             // fractions from the top-left, y down
    engine::Vec2 viewBox;                       // SVG units: world size × 100, or the ui size
    std::optional<std::array<float, 4>> slice;  // left, top, right, bottom in interface px
    bool tileX = false, tileY = false;

    // The drawn size in world units (a ui sprite placed in the world keeps its on-screen size).
    engine::Vec2 WorldSize() const { return ui ? size / kReferencePixelsPerUnit : size; }
    // The drawn size in interface px (a world sprite in the UI keeps its size as seen in play).
    engine::Vec2 InterfaceSize() const { return ui ? size : size * kReferencePixelsPerUnit; }
};

struct RigPart {
    std::string slot;  // leg_l, leg_r, body, arm_l, arm_r, head
    std::string sprite;
    std::string back;     // the head from behind; empty for other parts
    engine::Vec2 offset;  // the joint from the feet origin, world units, y up
};

struct Rig {
    std::string name;            // girl, bookboy, ...
    std::string kind;            // Girl, BookBoy, ...
    std::vector<RigPart> parts;  // back to front
};

struct RigSkin {
    std::string name;  // as the game names it: "skin 00", "skin02", ...
    std::string head, body, backHead;
};

class ArtManifest {
  public:
    // Null, with a message naming the file and the entry, when the manifest cannot be used.
    static std::optional<ArtManifest> Load(const std::string& path, std::string* error);
    static std::optional<ArtManifest> Parse(const std::string& text, const std::string& source,
                                            std::string* error);

    const SpriteInfo* Find(const std::string& sprite) const;
    // A rig by skeleton name, matched loosely ("girl", "Girl", "girl_skeleton"); null if none.
    const Rig* FindRig(const std::string& skeleton) const;
    // The skin of a rig by the game's name; null when the rig has no such skin.
    const RigSkin* FindSkin(const Rig& rig, const std::string& skin) const;
    const std::map<std::string, SpriteInfo>& sprites() const { return sprites_; }
    const std::map<std::string, Rig>& rigs() const { return rigs_; }

  private:
    std::map<std::string, SpriteInfo> sprites_;
    std::map<std::string, Rig> rigs_;
    std::map<std::string, std::vector<RigSkin>> skins_;
};

}  // namespace app::desktop
