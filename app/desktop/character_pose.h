#pragma once
// Procedural poses of the rigged characters, per animation name, in the art's own left-facing
// space (the object's transform mirrors a right-facing character). Angles are degrees,
// counter-clockwise; offsets are world units, y up.
#include <array>
#include <string>

#include "engine/math/vec.h"

namespace app::desktop {

enum class PoseKind { Idle, Walk, WalkBack, Attack, Win, Lose };

// The game's animation names, loosely: "idle", "Walk", "walk back", "walk_back", "attack",
// "throw", "win", "lose"... Anything else stands idle.
PoseKind PoseKindOf(const std::string& animation);

struct PartPose {
    float rotation = 0;
    engine::Vec2 shift;  // added to the part's joint
};

// The slots the poses move; any other slot of a rig stays at rest.
enum class PoseSlot { Body, Head, ArmL, ArmR, LegL, LegR };
inline constexpr std::array<const char*, 6> kPoseSlots = {"body",  "head",  "arm_l",
                                                          "arm_r", "leg_l", "leg_r"};

struct CharacterPose {
    std::array<PartPose, kPoseSlots.size()> parts;  // by PoseSlot
    engine::Vec2 root;                              // the whole character
    engine::Color tint = engine::Color::White();
    // A face drawn over the front of the head, in the head's place: the rig's own
    // "<rig>_<face>" sprite when the art has one, else "<face>". Empty: the head's own face.
    std::string face;
    PartPose& operator[](PoseSlot slot) { return parts[std::size_t(slot)]; }
    // The pose of a rig's slot by its name; at rest for a slot no pose moves.
    const PartPose& Of(const std::string& slot) const;
};

// The hit's shake: seconds of animation time, its first sideways reach (world units) and how
// many times it swings across.
inline constexpr float kHurtShake = 0.3f;
inline constexpr float kHurtShakeReach = 0.06f;
inline constexpr float kHurtShakeSwings = 4;

// `t` is seconds into the animation (unwrapped for the looping ones).
CharacterPose PoseAt(PoseKind kind, float t);

// The idle sway turns and lifts parts by less than a few pixels, continuously. Drawn on a grid
// of angles whose step moves the part's farthest point (`reachPixels` drawable pixels from its
// joint) by one pixel, and lifted by whole pixels, a part is never more than half a pixel from
// its exact pose, and the picture changes only when one of its pixels does rather than every
// frame.
float SnapAngle(float degrees, float reachPixels);
// `units` rounded to whole drawable pixels, `pixelsPerUnit` of them to a unit.
float SnapToPixels(float units, float pixelsPerUnit);

}  // namespace app::desktop
