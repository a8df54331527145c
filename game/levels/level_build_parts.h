#pragma once
// The small steps every piece of a level template is built from.
#include <string>

#include "engine/core/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/level_box.h"

namespace game {

// An object under `parent` at a local position.
inline engine::GameObject* Place(const std::string& name, engine::GameObject* parent,
                                 engine::Vec2 position) {
    engine::GameObject* obj = engine::GameObject::Create(name, parent);
    obj->transform.localPosition = {position.x, position.y, 0};
    return obj;
}

inline engine::SpriteRenderer* AddSprite(engine::GameObject* obj, const std::string& sprite,
                                         int sorting) {
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = sorting;
    return renderer;
}

inline engine::BoxCollider2D* AddBox(engine::GameObject* obj, const LevelBox& box) {
    auto* collider = obj->AddComponent<engine::BoxCollider2D>();
    collider->offset = box.offset;
    collider->size = box.size;
    return collider;
}

}  // namespace game
