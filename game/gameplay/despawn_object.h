#pragma once
#include "engine/core/behaviour.h"

namespace game {

// On a pooled object: hands it back to the "ParSticker" pool `timeDespawn` seconds after it was
// spawned (the pool keeps the first return asked for, so asking every frame does not postpone it).
class DespawnObject : public engine::Behaviour {
  public:
    float timeDespawn = 2;

    void Update() override;
};

// The pool the stickers drawn along a path come from: small sticker bursts that go back after
// their DespawnObject's time. Made by the gameplay scene.
void CreateStickerPool();

}  // namespace game
