#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {

// A prefab builds an object tree under `parent` (null: a scene root) and returns its root.
using Prefab = std::function<GameObject*(GameObject* parent)>;

// Prefabs by path, e.g. "Popups/PopupVictory".
class Resources {
  public:
    // Replaces any prefab already at `path`; an empty prefab is a mistake and is ignored.
    static void Register(const std::string& path, Prefab prefab);
    // The prefab at `path`, or an empty function (logged once per path).
    static Prefab Load(const std::string& path);
    static bool Has(const std::string& path);
    static void Unregister(const std::string& path);
    static void Clear();
};

// Builds the prefab so that its behaviours wake once the whole tree is built (fields the prefab
// wires after AddComponent are set before any Awake). Returns the root; null for an empty prefab.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
// The same, with the root placed at a world position before anything wakes.
GameObject* Instantiate(const Prefab& prefab, Vec3 position, GameObject* parent = nullptr);

}  // namespace engine
