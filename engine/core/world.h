#pragma once
// The object world: owns every object, runs the life cycle, the deferred destroys and the routines.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/large_allocator.h"
#include "engine/core/layout_version.h"
#include "engine/routine/routine.h"

namespace engine {

struct RoutineTask {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    double until = 0;
    int frameSet = 0;
    std::function<bool()> predicate;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

class World {
  public:
    World();
    ~World();
    static World& Get();
    static bool Exists();

    GameObject* CreateObject(const std::string& name, GameObject* parent);
    void OnComponentAdded(Component* c);
    void SetActive(GameObject* obj, bool active);
    void SetParent(GameObject* obj, GameObject* parent, bool worldPositionStays);
    void SetEnabled(Behaviour* b, bool enabled);
    void RequestDestroy(GameObject* obj);
    void RequestDestroy(Component* c);
    void MarkPersistent(GameObject* obj);

    // While a build is open, new behaviours wait; closing the outermost build wakes them in
    // creation order, so fields wired after AddComponent are set before Awake.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // The root objects in order. A destroyed root leaves a gap that is closed once per flush, or
    // here when something asks for the roots in between (a callback during the flush).
    const std::vector<GameObject*>& roots() const {
        if (rootGaps_ > 0) CloseRootGaps();
        return roots_;
    }

    // One listener for every world; the interface layer sets it when its first canvas is made.
    static void SetTreeListener(TreeListener listener);

    // Frame phases, called by the runtime.
    void RunStarts();
    void RunUpdates();
    void ResumeRoutines();
    void ResumeEndOfFrame();
    void FlushDestroys();
    void DestroySceneObjects();
    void DestroyAll();

    std::uint64_t StartRoutine(Behaviour* owner, Routine r);
    void StopRoutine(Behaviour* owner, std::uint64_t id);
    void StopRoutines(Behaviour* owner);
    std::size_t routineCount() const { return tasks_.size(); }

  private:
    void Wake(Behaviour* b);
    void Disable(Behaviour* b);
    void RefreshActive(GameObject* obj, bool parentActive);
    void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out);
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void Resume(RoutineTask* task);
    void SweepTasks();
    void DetachFromParent(GameObject* obj);
    static void NotifyTree(GameObject* changed, bool subtree);
    // Keeps updatable_ in step with a behaviour's live_ and started_.
    void SyncUpdatable(const Behaviour* b);
    void AddRoot(GameObject* obj);
    void CloseRootGaps() const;

    // Mutable so that roots() can close the gaps destroyed roots left; a gap is a null entry.
    mutable std::vector<GameObject*> roots_;
    mutable std::size_t rootGaps_ = 0;
    LargeVector<Behaviour*> behaviours_;
    // Beside behaviours_: 1 where that behaviour is live and started. The update pass reads these
    // bytes instead of every behaviour, most of which sit in inactive trees (the level templates).
    LargeVector<std::uint8_t> updatable_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> buildPending_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<ObjectRef<Component>> componentDestroyQueue_;
    std::uint64_t nextRoutineId_ = 1;
    int buildDepth_ = 0;
    bool behavioursDirty_ = false;
};

// RAII build scope for code that builds objects and wires their fields afterwards.
class BuildScope {
  public:
    BuildScope() { World::Get().BeginBuild(); }
    ~BuildScope() { World::Get().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
