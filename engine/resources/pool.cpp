/*
 * Keeps objects for reuse behind a registry of named pools, a table of members by object address
 * and one timer object. Spawn takes a free member or builds and adopts a new one; Despawn hands it
 * back at once, or stamps a due time that the timer's Update acts on. Objects can die outside the
 * pools, so entries are checked through a live reference and dropped when found dead.
 */
#include "engine/resources/pool.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Absorbs rounding in the clock: a return due at 2.0 already runs at 1.9999995, since adding 1e-6
// passes 2.0, rather than a frame later.
constexpr double kTimeEpsilon = 1e-6;

struct Member {
    GameObject* key = nullptr;  // looked up by address only; `ref` says whether it still lives
    ObjectRef<GameObject> ref;
    std::string pool;
    bool spawned = false;
    bool pending = false;  // a timed return is due at `due` (game time)
    double due = 0;
};

struct Pool {
    Prefab prefab;
    std::vector<Member*> members;  // in creation order, so reuse is deterministic
};

struct Registry {
    std::map<std::string, Pool> pools;
    // Owns the entries, while the pools hold plain pointers to them; the unique_ptr keeps those
    // pointers valid when the hash table rehashes.
    std::unordered_map<GameObject*, std::unique_ptr<Member>> members;
    ObjectRef<GameObject> timerHost;
};

Registry& R() {
    static Registry r;
    return r;
}

// Takes the entry out of its pool's list before erasing the owner, since that erase frees `m`;
// callers must not touch `m` afterwards.
void Forget(Member* m) {
    auto p = R().pools.find(m->pool);
    if (p != R().pools.end()) std::erase(p->second.members, m);
    auto it = R().members.find(m->key);
    if (it != R().members.end() && it->second.get() == m) R().members.erase(it);
}

// Objects of a pool die with their scene or parent; their entries go with them.
void Prune(Pool& pool) {
    std::vector<Member*> dead;
    for (Member* m : pool.members)
        if (!m->ref) dead.push_back(m);
    for (Member* m : dead) Forget(m);
}

Member* Lookup(GameObject* obj) {
    auto it = R().members.find(obj);
    if (it == R().members.end()) return nullptr;
    Member* m = it->second.get();
    if (m->ref) return m;
    Forget(m);  // a dead entry: the address now names some other object
    return nullptr;
}

void Adopt(const std::string& poolName, GameObject* obj, bool spawned) {
    if (Lookup(obj)) return;
    auto m = std::make_unique<Member>();
    m->key = obj;
    m->ref = obj;
    m->pool = poolName;
    m->spawned = spawned;
    R().pools[poolName].members.push_back(m.get());
    R().members[obj] = std::move(m);
}

// The flags change before SetActive, so an OnDisable that asks sees the object as free, and `m` is
// not used after that call, which may erase it.
void Return(Member* m) {
    m->spawned = false;
    m->pending = false;
    if (GameObject* obj = m->ref.Get()) obj->SetActive(false);
}

int CountWhere(const std::string& name, bool spawned) {
    auto it = R().pools.find(name);
    if (it == R().pools.end()) return 0;
    Prune(it->second);
    return int(std::count_if(it->second.members.begin(), it->second.members.end(),
                             [&](Member* m) { return m->spawned == spawned; }));
}

void RunTimers() {
    double now = Time::time + kTimeEpsilon;
    // Holds addresses, not entries: a Return below may free entries, and Lookup on a freed one's
    // address just finds nothing.
    std::vector<GameObject*> due;
    for (auto& [name, pool] : R().pools) {
        Prune(pool);
        for (Member* m : pool.members)
            if (m->pending && m->due <= now) due.push_back(m->key);
    }
    // Re-checked one by one: an OnDisable may spawn, despawn or remove pools.
    for (GameObject* key : due) {
        Member* m = Lookup(key);
        if (m && m->pending && m->due <= now) Return(m);
    }
}

// Runs the timed returns each frame in game time; lives across scenes.
class PoolTimer : public Behaviour {
    ENGINE_COMPONENT(PoolTimer, Behaviour)
  public:
    void Update() override { RunTimers(); }
};

void EnsureTimer() {
    // The reference turns false if the host is destroyed, and the next timed Despawn then makes
    // another.
    if (R().timerHost) return;
    GameObject* host = GameObject::Create("[Pools]");
    DontDestroyOnLoad(host);
    host->AddComponent<PoolTimer>();
    R().timerHost = host;
}
}  // namespace

void Pools::Create(const std::string& name, Prefab prefab, int preload) {
    if (!prefab) {
        EngineAssert(false, "Pools.Create of '" + name + "' with an empty prefab");
        return;
    }
    R().pools[name].prefab = std::move(prefab);
    // Only free objects count towards `preload`: asked for 5 with 2 free, it builds 3, however
    // many are spawned.
    int missing = preload - CountFree(name);
    if (missing <= 0) return;
    // Built deactivated inside one scope, so nothing wakes before its first spawn.
    BuildScope scope;
    for (int i = 0; i < missing; ++i) {
        // Looked up and copied anew each round, because a prefab may replace or remove the pool
        // while it builds.
        auto it = R().pools.find(name);
        if (it == R().pools.end()) return;
        Prefab copy = it->second.prefab;
        GameObject* obj = Instantiate(copy);
        if (!obj) return;
        obj->SetActive(false);
        Adopt(name, obj, false);
    }
}

bool Pools::Has(const std::string& name) {
    return R().pools.count(name) > 0;
}

void Pools::Remove(const std::string& name) {
    auto it = R().pools.find(name);
    if (it == R().pools.end()) return;
    for (Member* m : it->second.members) R().members.erase(m->key);
    R().pools.erase(it);
}

void Pools::Clear() {
    R().pools.clear();
    R().members.clear();
}

GameObject* Pools::Spawn(const std::string& name, Vec3 position, GameObject* parent) {
    auto it = R().pools.find(name);
    if (it == R().pools.end()) {
        Log("POOL: no pool named '" + name + "'");
        return nullptr;
    }
    Pool& pool = it->second;
    Prune(pool);
    for (Member* m : pool.members) {
        GameObject* obj = m->ref.Get();
        if (m->spawned || !obj || obj->destroyRequested()) continue;
        // Marked before the object wakes, so a Spawn of the same pool from its OnEnable cannot
        // pick it again. Returning straight after SetActive matters too: that call may change the
        // list being walked.
        m->spawned = true;
        m->pending = false;
        if (obj->parent() != parent) obj->SetParent(parent, false);
        obj->transform.SetPosition(position);
        obj->SetActive(true);
        return obj;
    }
    Prefab copy = pool.prefab;  // the prefab may create or remove pools while it builds
    GameObject* obj = Instantiate(copy, position, parent);
    if (!obj) return nullptr;
    // If the prefab removed its own pool, the object is still returned but belongs to no pool.
    if (Has(name)) Adopt(name, obj, true);
    return obj;
}

void Pools::Despawn(GameObject* obj, float delay) {
    Member* m = obj ? Lookup(obj) : nullptr;
    if (!m || !m->spawned) return;
    if (delay <= 0) {
        Return(m);
        return;
    }
    double due = Time::time + double(delay);
    // Asked at 10 for 3 seconds, the return is due at 13; asked at 11 for 1 second it moves to 12,
    // while 5 seconds (16) would be ignored.
    if (!m->pending || due < m->due) {
        m->pending = true;
        m->due = due;
    }
    EnsureTimer();
}

bool Pools::IsSpawned(GameObject* obj) {
    Member* m = obj ? Lookup(obj) : nullptr;
    return m && m->spawned;
}

int Pools::CountSpawned(const std::string& name) {
    return CountWhere(name, true);
}
int Pools::CountFree(const std::string& name) {
    return CountWhere(name, false);
}

}  // namespace engine
