#pragma once
#include <string>

#include "engine/resources/resources.h"

namespace engine {

// Object pools addressed by name. A pool hands out an inactive object it made before, or builds a
// new one, and takes objects back by deactivating them: nothing is ever destroyed by a pool.
// Pooled objects live where they were spawned (a scene object dies with its scene, and the pool
// drops it); raw pointers to them are looked up, never dereferenced, so a late Despawn is safe.
class Pools {
  public:
    // Makes the pool, or replaces the prefab of an existing one (its objects stay pooled), and
    // builds `preload` inactive objects up front.
    static void Create(const std::string& name, Prefab prefab, int preload = 0);
    static bool Has(const std::string& name);
    // Forgets the pool; its objects stay as they are and later Despawns of them are ignored.
    static void Remove(const std::string& name);
    static void Clear();

    // Reuses an inactive object of the pool or builds one; places it at `position` (world) under
    // `parent` and activates it. Null (logged) for an unknown pool.
    static GameObject* Spawn(const std::string& name, Vec3 position, GameObject* parent = nullptr);
    // Deactivates the object now, or after `delay` seconds of game time. A pending timed return
    // keeps the earliest time asked for, so asking again every frame does not postpone it. An
    // object that is not pooled, already returned or already destroyed is ignored.
    static void Despawn(GameObject* obj, float delay = 0);

    static bool IsSpawned(GameObject* obj);
    // Live objects of the pool: handed out, and waiting to be reused.
    static int CountSpawned(const std::string& name);
    static int CountFree(const std::string& name);
};

}  // namespace engine
