/*
 * Turns an animation name and a time into a pose: part rotations and offsets, a shift of the whole
 * character, a tint and a face. PoseKindOf reduces the name to a kind, and PoseAt builds a fresh
 * pose from rest for that kind, so nothing carries over between calls. The snapping functions
 * stand apart: PoseAt returns exact values and does not round them itself.
 */
#include "app/desktop/character_pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace app::desktop {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr PoseSlot kUpperBody[] = {PoseSlot::Body, PoseSlot::Head, PoseSlot::ArmL, PoseSlot::ArmR};

void Bob(CharacterPose& pose, float up) {
    for (PoseSlot slot : kUpperBody) pose[slot].shift.y += up;
}

}  // namespace

PoseKind PoseKindOf(const std::string& animation) {
    std::string key;
    for (char c : animation)
        if (std::isalnum(static_cast<unsigned char>(c)))
            key += char(std::tolower(static_cast<unsigned char>(c)));
    // Tested before the plain walk, since "walkback" also begins with "walk". Case and separators
    // are gone by now, so "Walk_Back" arrives here as "walkback".
    if (key.rfind("walkback", 0) == 0 || key == "back" || key == "walkhome")
        return PoseKind::WalkBack;
    if (key.rfind("walk", 0) == 0 || key.rfind("run", 0) == 0 || key == "move")
        return PoseKind::Walk;
    if (key.rfind("attack", 0) == 0 || key.rfind("throw", 0) == 0) return PoseKind::Attack;
    if (key.rfind("win", 0) == 0 || key == "victory" || key == "happy") return PoseKind::Win;
    if (key.rfind("lose", 0) == 0 || key == "die" || key == "dead" || key == "sad")
        return PoseKind::Lose;
    return PoseKind::Idle;
}

const PartPose& CharacterPose::Of(const std::string& slot) const {
    // Static because a reference to it is returned; a matched part's reference lasts only as long
    // as this pose.
    static const PartPose rest;
    for (std::size_t i = 0; i < kPoseSlots.size(); ++i)
        if (slot == kPoseSlots[i]) return parts[i];
    return rest;
}

CharacterPose PoseAt(PoseKind kind, float t) {
    CharacterPose pose;
    switch (kind) {
        case PoseKind::Idle: {
            float wave = std::sin(kTwoPi * t);
            // Adding 1 keeps the lift between 0 and 0.02, so the body never sinks below its rest
            // position.
            pose[PoseSlot::Body].shift.y = 0.01f * (1 + wave);
            pose[PoseSlot::Head].shift.y = 0.01f * (1 + wave);
            pose[PoseSlot::Head].rotation = 3 * wave;
            break;
        }
        case PoseKind::Walk:
        case PoseKind::WalkBack: {
            // Two full swings a second, each arm against the leg of its side. At t = 0.125, s is
            // 1: left leg 25, left arm -20, upper body up 0.02.
            float s = std::sin(kTwoPi * 2 * t);
            pose[PoseSlot::LegL].rotation = 25 * s;
            pose[PoseSlot::LegR].rotation = -25 * s;
            pose[PoseSlot::ArmL].rotation = -20 * s;
            pose[PoseSlot::ArmR].rotation = 20 * s;
            Bob(pose, 0.02f * std::abs(s));
            break;
        }
        case PoseKind::Attack: {
            // Out and back in 0.4 s, then held at rest.
            float u = std::clamp(t / 0.4f, 0.0f, 1.0f);
            pose[PoseSlot::ArmL].rotation = -120 * std::sin(u * kTwoPi / 2);
            // Leaning towards the facing side: the art faces left, so the top tips left.
            pose[PoseSlot::Body].rotation = 8;
            pose[PoseSlot::Head].rotation = 8;
            break;
        }
        case PoseKind::Win: {
            pose[PoseSlot::ArmL].rotation = -150;
            pose[PoseSlot::ArmR].rotation = 150;
            // fmod keeps the sign of its input, so without the max a negative time would sink the
            // character. At t = 0.75, u is 0.5 and the hop is at its top, 0.1.
            float u = std::fmod(std::max(t, 0.0f), 0.5f) / 0.5f;
            pose.root.y = 0.1f * std::sin(u * kTwoPi / 2);
            break;
        }
        case PoseKind::Lose: {
            // Knocked back: head thrown back and the top leaning away from the facing side,
            // arms flung out, feet apart, sunk a little. For the first kHurtShake seconds the
            // whole character shakes from side to side, shrinking, and flushes red before it
            // greys.
            pose[PoseSlot::Head].rotation = -18;
            pose[PoseSlot::Body].rotation = -8;
            pose[PoseSlot::ArmL].rotation = -100;
            pose[PoseSlot::ArmR].rotation = 100;
            pose[PoseSlot::LegL].rotation = -14;
            pose[PoseSlot::LegR].rotation = 14;
            pose.root.y = -0.03f;
            pose.face = "face_hurt";
            float u = std::clamp(t / kHurtShake, 0.0f, 1.0f);
            // The factor 1 - u fades the swings out, so the root is back at the centre when u
            // reaches 1.
            pose.root.x = kHurtShakeReach * (1 - u) * std::sin(u * kTwoPi * kHurtShakeSwings);
            const engine::Color flush{1, 160 / 255.0f, 160 / 255.0f, 1};
            const engine::Color grey{200 / 255.0f, 200 / 255.0f, 210 / 255.0f, 1};
            pose.tint = {flush.r + (grey.r - flush.r) * u, flush.g + (grey.g - flush.g) * u,
                         flush.b + (grey.b - flush.b) * u, 1};
            break;
        }
    }
    return pose;
}

float SnapAngle(float degrees, float reachPixels) {
    if (!(reachPixels > 0)) return degrees;
    // One pixel of arc at this radius, in degrees. For a reach of 100 the step is about 0.573, so
    // 3 degrees becomes 5 steps, about 2.865.
    const float step = 360 / kTwoPi / reachPixels;
    return std::round(degrees / step) * step;
}

float SnapToPixels(float units, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) return units;
    return std::round(units * pixelsPerUnit) / pixelsPerUnit;
}

}  // namespace app::desktop
