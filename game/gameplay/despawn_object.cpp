#include "game/gameplay/despawn_object.h"

#include "engine/render/particle_system.h"
#include "engine/resources/pool.h"
#include "game/economy/line_item.h"

namespace game {

namespace {

constexpr const char* kStickerPool = "ParSticker";
// In front of the line (characters sort at 10), behind the characters.
constexpr int kStickerSorting = 8;

engine::GameObject* BuildSticker(engine::GameObject* parent) {
    engine::GameObject* obj = engine::GameObject::Create("ParSticker", parent);
    auto* burst = obj->AddComponent<engine::ParticleSystem>();
    burst->sprite = "effect_sparkle";
    burst->color = engine::Color::White();
    burst->burstCount = 3;
    burst->startSpeed = 0.4f;
    burst->startSize = 0.22f;
    burst->startLifetime = 1.5f;
    burst->duration = 1.5f;
    burst->spawnRadius = 0.05f;
    burst->sortingOrder = kStickerSorting;
    // The brush in use gives the burst its sticker.
    obj->AddComponent<StickerEffect>()->listTexutres = StickerTextures();
    obj->AddComponent<DespawnObject>();
    return obj;
}

}  // namespace

void DespawnObject::Update() {
    engine::Pools::Despawn(gameObject(), timeDespawn);
}

void CreateStickerPool() {
    engine::Pools::Create(kStickerPool, BuildSticker);
}

}  // namespace game
