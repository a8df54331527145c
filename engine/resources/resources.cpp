/*
 * Stores prefabs by path and turns a prefab into a live object tree. Register and Load share the
 * prefab table and a set of paths already reported missing. Both Instantiate forms go through
 * Build, the optional position being the one difference.
 */
#include "engine/resources/resources.h"

#include <map>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
std::map<std::string, Prefab>& Prefabs() {
    static std::map<std::string, Prefab> p;
    return p;
}

// A missing prefab is usually asked for every time a popup opens; one line is enough.
std::set<std::string>& Reported() {
    static std::set<std::string> r;
    return r;
}

GameObject* Build(const Prefab& prefab, std::optional<Vec3> position, GameObject* parent) {
    if (!prefab) {
        Log("RESOURCES: Instantiate of an empty prefab");
        return nullptr;
    }
    // Open until Build returns, so the parent and position set below are in place before the tree
    // wakes.
    BuildScope scope;
    GameObject* root = prefab(parent);
    if (!root) {
        Log("RESOURCES: a prefab built nothing");
        return nullptr;
    }
    // Covers a prefab that ignored its `parent`; the position comes after, so reparenting cannot
    // shift it.
    if (root->parent() != parent) root->SetParent(parent, false);
    if (position) root->transform.SetPosition(*position);
    return root;
}
}  // namespace

void Resources::Register(const std::string& path, Prefab prefab) {
    if (!prefab) {
        EngineAssert(false, "Resources.Register of an empty prefab at '" + path + "'");
        return;
    }
    Prefabs()[path] = std::move(prefab);
    // A path that is registered and later removed is thus reported once more at the next miss.
    Reported().erase(path);
}

Prefab Resources::Load(const std::string& path) {
    auto it = Prefabs().find(path);
    if (it != Prefabs().end()) return it->second;
    if (Reported().insert(path).second) Log("RESOURCES: no prefab at '" + path + "'");
    return {};
}

bool Resources::Has(const std::string& path) {
    return Prefabs().count(path) > 0;
}

void Resources::Unregister(const std::string& path) {
    Prefabs().erase(path);
}

void Resources::Clear() {
    Prefabs().clear();
    Reported().clear();
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    return Build(prefab, std::nullopt, parent);
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, GameObject* parent) {
    return Build(prefab, position, parent);
}

}  // namespace engine
