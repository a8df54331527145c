/*
 * Small builders that create a placed object or add one configured component to it. Each returns
 * what it made, so the caller can set what the helper leaves alone, such as a tint, a flip or a
 * disabled collider.
 */
#include "game/levels/level_build_parts.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace game::levelbuild {

using engine::GameObject;

GameObject* Place(const std::string& name, GameObject* parent, Vec2 position) {
    GameObject* obj = GameObject::Create(name, parent);
    // The position is relative to the parent, so a child of a moved, turned or scaled object
    // follows it.
    obj->transform.localPosition = {position.x, position.y, 0};
    return obj;
}

engine::SpriteRenderer* AddSprite(GameObject* obj, const std::string& sprite, int sorting) {
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = sorting;
    return renderer;
}

engine::ParticleSystem* AddBurst(GameObject* obj, const Burst& look) {
    auto* burst = obj->AddComponent<engine::ParticleSystem>();
    // Stays quiet when its object wakes, because the game plays it at the moment of the hit or
    // pop.
    burst->playOnAwake = false;
    burst->sprite = look.sprite;
    burst->color = engine::Color::White();
    burst->burstCount = look.count;
    burst->startSpeed = look.speed;
    burst->startSize = look.size;
    burst->startLifetime = look.lifetime;
    // The duration equals the particles' lifetime: for the hit burst both are 0.45 s.
    burst->duration = look.lifetime;
    burst->spawnRadius = 0.1f;
    burst->sortingOrder = look.sorting;
    // The fixed seed belongs to the look and its count, so changing the count can spoil the spread
    // of directions.
    burst->seed = look.seed;
    return burst;
}

engine::BoxCollider2D* AddBox(GameObject* obj, const LevelBox& box) {
    auto* collider = obj->AddComponent<engine::BoxCollider2D>();
    collider->offset = box.offset;
    collider->size = box.size;
    return collider;
}

}  // namespace game::levelbuild
