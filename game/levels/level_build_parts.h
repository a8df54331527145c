#pragma once
// The pieces every level template is built from: sorting orders, sizes, and small builders of
// placed objects, sprites, boxes and bursts.
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "game/levels/level_data.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game::levelbuild {

using engine::Vec2;

// Back to front.
inline constexpr int kSortRoad = -20;
inline constexpr int kSortPad = -15;
inline constexpr int kSortHazard = -2;
inline constexpr int kSortGate = -1;
inline constexpr int kSortGoal = 2;
inline constexpr int kSortPickup = 3;
inline constexpr int kSortEffect = 9;
inline constexpr int kSortCharacter = 10;
inline constexpr int kSortCarried = 11;
inline constexpr int kSortBurst = 12;

inline constexpr float kLineWidth = 0.12f;
inline constexpr float kGuideWidth = 0.1f;
inline constexpr float kGuideAlpha = 0.5f;
inline constexpr float kCarriedScale = 0.7f;
inline constexpr Vec2 kCarriedAt{0.22f, 0.5f};
inline constexpr Vec2 kEffectAt{0, 0.45f};
// Every goal stands on a sand pad centred just above its standing spot.
inline constexpr const char* kPadSprite = "sand_blob";
inline constexpr Vec2 kPadAboveStand{0, 0.02f};

// A one-off burst of pictures flying out from where it is played. The seed is one whose first
// `count` directions spread all round (the first seed leaves half the circle empty).
struct Burst {
    const char* sprite;
    int count;
    float speed, size, lifetime;
    std::uint32_t seed;
    int sorting;
};
// Where a body is hit, in front of everything.
inline constexpr Burst kHitBurst{"effect_hit", 8, 1.6f, 0.3f, 0.45f, 18, kSortBurst};
// Where a goal pops, bursting out past the character standing in front of it.
inline constexpr Burst kGoalSparkles{"effect_sparkle", 10, 2.2f, 0.26f, 0.6f, 28, kSortBurst};

engine::GameObject* Place(const std::string& name, engine::GameObject* parent, Vec2 position);
engine::SpriteRenderer* AddSprite(engine::GameObject* obj, const std::string& sprite, int sorting);
// A burst of that look, played by the game where it happens.
engine::ParticleSystem* AddBurst(engine::GameObject* obj, const Burst& look);
engine::BoxCollider2D* AddBox(engine::GameObject* obj, const LevelBox& box);

}  // namespace game::levelbuild
