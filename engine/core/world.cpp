/*
 * Keeps the tree of game objects and runs their behaviours' callbacks, updates and coroutine
 * routines. A behaviour is registered when its component is added; Wake takes it through Awake and
 * OnEnable and queues its Start, RunStarts runs that, and SyncUpdatable then lets RunUpdates call
 * it. Callbacks may create, disable or destroy other objects, so much of the code sets flags
 * before calling them and holds ObjectRefs or rereads lists by index. Destruction is queued for
 * FlushDestroys, which also closes the holes left in the lists. Routines live in tasks_ until they
 * are done and swept.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cstring>

#include "engine/core/activation_version.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {

namespace {
World* g_world = nullptr;
World* g_fallback = nullptr;
TreeListener g_treeListener = nullptr;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

World::World() {
    EngineAssert(g_world == nullptr || g_world == g_fallback,
                 "a second World was made while one exists");
    g_world = this;
}

World::~World() {
    // Done while g_world still points here, so callbacks that call World::Get find this world and
    // do not make a fallback.
    DestroyAll();
    if (g_world == this) g_world = nullptr;
}

World& World::Get() {
    if (!g_world) {
        // Objects made with no runtime alive (plain unit tests) live in a world of their own.
        if (!g_fallback) g_fallback = new World();
        // The same fallback is taken up again after a later world has died.
        g_world = g_fallback;
    }
    return *g_world;
}

bool World::Exists() {
    return g_world != nullptr;
}

void World::SetTreeListener(TreeListener listener) {
    g_treeListener = listener;
}

void World::NotifyTree(GameObject* changed, bool subtree) {
    if (g_treeListener && changed) g_treeListener(changed, subtree);
}

// --- objects ---------------------------------------------------------------------------------

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
    auto* obj = new GameObject();
    obj->name = name;
    if (parent && parent->destroyRequested_) {
        EngineAssert(false, "object '" + name + "' created under '" + parent->name +
                                "', which is being destroyed");
    }
    obj->parent_ = parent;
    if (parent) {
        parent->children_.push_back(obj);
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
        obj->persistent_ = parent->persistent_;
    } else {
        AddRoot(obj);
        obj->activeInHierarchy_ = true;
    }
    NotifyTree(obj, false);
    return obj;
}

void World::OnComponentAdded(Component* c) {
    LayoutVersion::Bump();
    NotifyTree(c->gameObject(), false);
    auto* b = c->As<Behaviour>();
    if (!b) return;
    // updateIndex_ names the behaviour's place in both behaviours_ and updatable_, so the two
    // lists must grow and shrink together.
    b->updateIndex_ = std::uint32_t(behaviours_.size());
    behaviours_.push_back(b);
    updatable_.push_back(0);
    if (buildDepth_ > 0) {
        b->pendingBuild_ = true;
        buildPending_.push_back(b);
    } else if (c->gameObject()->activeInHierarchy()) {
        Wake(b);
    }
}

void World::EndBuild() {
    if (buildDepth_ <= 0) {
        EngineAssert(false, "EndBuild without BeginBuild");
        return;
    }
    // Only the outermost build wakes anything: with two nested, the first EndBuild takes the depth
    // from 2 to 1 and returns.
    if (--buildDepth_ > 0) return;
    std::vector<ObjectRef<Behaviour>> pending;
    pending.reserve(buildPending_.size());
    for (auto* b : buildPending_) {
        // Cleared for all before any is woken, since Wake ignores a pending behaviour and one
        // Awake may activate or enable another.
        b->pendingBuild_ = false;
        pending.emplace_back(b);
    }
    buildPending_.clear();
    for (auto& ref : pending) {
        Behaviour* b = ref.Get();
        if (b && !b->destroyed_ && b->gameObject()->activeInHierarchy()) Wake(b);
    }
}

// Calling this on a behaviour that is already live does nothing, because awoken_, live_ and
// inStartQueue_ guard their steps. Each flag is set before its callback, so a callback that leads
// back here does not repeat the step.
void World::Wake(Behaviour* b) {
    if (b->pendingBuild_ || b->destroyed_) return;
    ObjectRef<Behaviour> ref(b);
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
        if (!ref || b->destroyed_) return;
    }
    if (b->enabled_ && !b->live_ && b->gameObject()->activeInHierarchy() &&
        !b->gameObject()->destroyRequested()) {
        b->live_ = true;
        SyncUpdatable(b);
        b->OnEnable();
        if (!ref) return;
        // started_ is not cleared by Disable, so Start comes once while OnEnable comes at each
        // enabling.
        if (!b->started_ && !b->inStartQueue_) {
            b->inStartQueue_ = true;
            startQueue_.push_back(b);
        }
    }
}

void World::Disable(Behaviour* b) {
    if (!b->live_) return;
    b->live_ = false;
    SyncUpdatable(b);
    b->OnDisable();
}

// Parents come before their children in the list; DestroyNow walks it backwards to delete children
// first.
void World::CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (auto* c : obj->children_) CollectSubtree(c, out);
}

void World::RefreshActive(GameObject* obj, bool parentActive) {
    bool want = parentActive && obj->activeSelf_;
    // When the object's own result is unchanged, nothing below it can change either.
    if (want == obj->activeInHierarchy_) return;
    // Flags first for the whole subtree, then callbacks, so a callback sees a settled tree.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // A parent is settled before its children are pushed, so the flag read here is already the
        // new one.
        bool gWant = (g == obj ? parentActive : g->parent_->activeInHierarchy_) && g->activeSelf_;
        // A child that is switched off itself stays inactive when its parent turns on, and its
        // whole subtree is skipped.
        if (gWant == g->activeInHierarchy_) continue;
        g->activeInHierarchy_ = gWant;
        ActivationVersion::Bump();
        changed.push_back(g);
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(*it);
    }
    NotifyTree(obj, true);
    std::vector<ObjectRef<Behaviour>> affected;
    for (auto* g : changed)
        for (auto& c : g->components_)
            if (auto* b = c->As<Behaviour>()) affected.emplace_back(b);
    for (auto& ref : affected) {
        Behaviour* b = ref.Get();
        if (!b || b->destroyed_) continue;
        if (want) {
            // An earlier callback in this loop may have turned the object off again.
            if (b->gameObject()->activeInHierarchy()) Wake(b);
        } else {
            StopRoutines(b);
            Disable(b);
        }
    }
}

void World::SetActive(GameObject* obj, bool active) {
    if (obj->activeSelf_ == active) return;
    obj->activeSelf_ = active;
    bool parentActive = obj->parent_ ? obj->parent_->activeInHierarchy_ : true;
    RefreshActive(obj, parentActive);
}

void World::AddRoot(GameObject* obj) {
    obj->rootIndex_ = std::uint32_t(roots_.size());
    roots_.push_back(obj);
}

// Erasing each destroyed root from the list would shift the rest every time, which makes tearing
// down a scene of many roots cost the square of their number; a gap is closed in one pass
// instead, keeping the order.
void World::CloseRootGaps() const {
    // With A, a gap and C, kept ends at 2 and C's rootIndex_ goes from 2 to 1.
    std::size_t kept = 0;
    for (GameObject* r : roots_) {
        if (!r) continue;
        r->rootIndex_ = std::uint32_t(kept);
        roots_[kept++] = r;
    }
    roots_.resize(kept);
    rootGaps_ = 0;
}

void World::DetachFromParent(GameObject* obj) {
    if (obj->parent_) {
        auto& list = obj->parent_->children_;
        auto it = std::find(list.begin(), list.end(), obj);
        if (it != list.end()) list.erase(it);
    } else if (obj->rootIndex_ < roots_.size() && roots_[obj->rootIndex_] == obj) {
        // A gap instead of an erase leaves the other roots' rootIndex_ right; CloseRootGaps tidies
        // up later.
        roots_[obj->rootIndex_] = nullptr;
        ++rootGaps_;
    }
    obj->parent_ = nullptr;
}

void World::SetParent(GameObject* obj, GameObject* parent, bool worldPositionStays) {
    if (obj->parent_ == parent) return;
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == obj) {
            EngineAssert(false, "SetParent would make '" + obj->name + "' its own ancestor");
            return;
        }
    }
    Vec3 pos = obj->transform.position();
    float rot = obj->transform.rotationZ();
    Vec3 scale = obj->transform.lossyScale();
    // The listener hears of the subtree twice: here at its old place and again once it has moved.
    NotifyTree(obj, true);
    DetachFromParent(obj);
    obj->parent_ = parent;
    if (parent)
        parent->children_.push_back(obj);
    else
        AddRoot(obj);
    LayoutVersion::Bump();
    if (worldPositionStays) {
        obj->transform.SetPosition(pos);
        obj->transform.SetRotationZ(rot);
        Vec3 ps = parent ? parent->transform.lossyScale() : Vec3::One();
        // Local scale is world scale over the parent's: 6 under a parent of 3 becomes 2. An axis
        // where the parent is 0 keeps the world value, which avoids a division by zero.
        obj->transform.localScale = {ps.x != 0 ? scale.x / ps.x : scale.x,
                                     ps.y != 0 ? scale.y / ps.y : scale.y,
                                     ps.z != 0 ? scale.z / ps.z : scale.z};
    }
    // Under a parent the flag is the parent's; an object moved to the root keeps what it had.
    bool persistent = parent ? parent->persistent_ : obj->persistent_;
    std::vector<GameObject*> sub;
    CollectSubtree(obj, sub);
    for (auto* g : sub) g->persistent_ = persistent;
    NotifyTree(obj, true);
    RefreshActive(obj, parent ? parent->activeInHierarchy_ : true);
}

void World::SetEnabled(Behaviour* b, bool enabled) {
    if (b->enabled_ == enabled) return;
    b->enabled_ = enabled;
    if (b->destroyed_) return;
    if (enabled) {
        if (b->gameObject()->activeInHierarchy() && !b->pendingBuild_) Wake(b);
    } else {
        Disable(b);
    }
}

void World::MarkPersistent(GameObject* obj) {
    // The whole tree is marked from its root, since DestroySceneObjects looks at the roots only.
    GameObject* root = obj;
    while (root->parent_) root = root->parent_;
    std::vector<GameObject*> sub;
    CollectSubtree(root, sub);
    for (auto* g : sub) g->persistent_ = true;
}

void World::RequestDestroy(GameObject* obj) {
    if (obj->destroyRequested_) return;
    obj->destroyRequested_ = true;
    destroyQueue_.push_back(obj);
}

void World::RequestDestroy(Component* c) {
    for (auto& r : componentDestroyQueue_)
        if (r == c) return;
    componentDestroyQueue_.emplace_back(c);
}

void World::DestroyComponentNow(Component* c) {
    GameObject* g = c->gameObject();
    if (auto* b = c->As<Behaviour>()) {
        StopRoutines(b);
        Disable(b);
        if (b->awoken_) b->OnDestroy();
        b->destroyed_ = true;
        // Nulled, not erased, so a pass in progress and the other behaviours' updateIndex_ stay
        // right; FlushDestroys closes the gap.
        behaviours_[b->updateIndex_] = nullptr;
        updatable_[b->updateIndex_] = 0;
        if (b->inStartQueue_)
            std::replace(startQueue_.begin(), startQueue_.end(), b,
                         static_cast<Behaviour*>(nullptr));
        behavioursDirty_ = true;
    }
    auto& list = g->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    // The list owns the component, so c must not be used after this.
    if (it != list.end()) list.erase(it);
    LayoutVersion::Bump();
    NotifyTree(g, true);
}

void World::DestroyNow(GameObject* obj) {
    std::vector<GameObject*> sub;
    CollectSubtree(obj, sub);
    // Marked before any callback: a RequestDestroy on one of these from OnDisable or OnDestroy is
    // then ignored, so the queue is not left holding an object deleted here. Wake refuses to
    // enable them too.
    for (auto* g : sub) g->destroyRequested_ = true;
    std::vector<Behaviour*> bs;
    for (auto* g : sub)
        for (auto& c : g->components_)
            if (auto* b = c->As<Behaviour>()) bs.push_back(b);
    // Two passes, so the subtree's behaviours are all disabled before the first OnDestroy runs.
    for (auto* b : bs) {
        StopRoutines(b);
        Disable(b);
    }
    for (auto* b : bs) {
        if (b->awoken_ && !b->destroyed_) b->OnDestroy();
        b->destroyed_ = true;
    }
    if (!bs.empty()) {
        bool queued = false;
        for (auto* b : bs) {
            behaviours_[b->updateIndex_] = nullptr;
            updatable_[b->updateIndex_] = 0;
            queued = queued || b->inStartQueue_;
        }
        if (queued)
            for (auto& p : startQueue_)
                if (p && p->destroyed_) p = nullptr;
        behavioursDirty_ = true;
    }
    GameObject* parent = obj->parent_;
    DetachFromParent(obj);
    // Children first, so no component outlives the object it sits on.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        GameObject* g = *it;
        g->children_.clear();
        while (!g->components_.empty()) g->components_.pop_back();
        delete g;
    }
    LayoutVersion::Bump();
    NotifyTree(parent, false);
}

void World::FlushDestroys() {
    // A destroy requested by an OnDestroy runs in the same flush.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is moved out first, because callbacks may add requests while this batch runs;
        // the outer loop takes those next.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : comps) {
            // The component may already be gone with its object.
            if (Component* c = ref.Get()) DestroyComponentNow(c);
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        // An object may go together with an ancestor from the same batch; its ref then reads null
        // and it is skipped.
        std::vector<ObjectRef<GameObject>> refs(objs.begin(), objs.end());
        for (auto& r : refs)
            if (GameObject* g = r.Get()) DestroyNow(g);
    }
    if (behavioursDirty_) {
        // Closes the gaps in place and in order, in both lists at once: of A, a gap and C, C moves
        // to 1 and its updateIndex_ follows.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < behaviours_.size(); ++i) {
            if (!behaviours_[i]) continue;
            behaviours_[kept] = behaviours_[i];
            updatable_[kept] = updatable_[i];
            behaviours_[kept]->updateIndex_ = std::uint32_t(kept);
            ++kept;
        }
        behaviours_.resize(kept);
        updatable_.resize(kept);
        std::erase(startQueue_, nullptr);
        behavioursDirty_ = false;
    }
    if (rootGaps_ > 0) CloseRootGaps();
    SweepTasks();
}

void World::DestroySceneObjects() {
    std::vector<ObjectRef<GameObject>> scene;
    for (auto* r : roots())
        if (!r->persistent_) scene.emplace_back(r);
    for (auto& r : scene)
        if (GameObject* g = r.Get()) RequestDestroy(g);
    FlushDestroys();
}

void World::DestroyAll() {
    const auto& roots = this->roots();
    std::vector<ObjectRef<GameObject>> all(roots.begin(), roots.end());
    for (auto& r : all)
        if (GameObject* g = r.Get()) RequestDestroy(g);
    FlushDestroys();
    tasks_.clear();
}

// --- frame phases ----------------------------------------------------------------------------

void World::RunStarts() {
    // The size is read afresh each time, so a behaviour woken by a Start here gets its own Start
    // in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        b->inStartQueue_ = false;
        // One disabled while queued is dropped unstarted; Wake queues it again when it is next
        // enabled.
        if (b->live_ && !b->started_ && !b->destroyed_) {
            b->started_ = true;
            SyncUpdatable(b);
            b->Start();
        }
    }
    startQueue_.clear();
}

void World::SyncUpdatable(const Behaviour* b) {
    // A behaviour whose Update is the empty one it inherits is never listed: calling it would
    // change nothing, and passing it by spares the pass its memory.
    updatable_[b->updateIndex_] = b->live_ && b->started_ && !b->componentType()->keepsEmptyUpdate;
}

void World::RunUpdates() {
    // An Update may add behaviours (they wait for their Start) or disable later ones, so the size
    // and each flag are read afresh as the pass reaches them. The behaviours of a large scene are
    // not all cached; each that can update is asked for a few ahead. A prefetch never faults, so
    // one destroyed meanwhile (its entry nulled) does no harm.
    constexpr size_t kAhead = 32;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        // Eight behaviours that cannot update are passed over in one read.
        if (i + 8 <= updatable_.size()) {
            std::uint64_t eight;
            std::memcpy(&eight, &updatable_[i], sizeof eight);
            if (eight == 0) {
                // The loop adds the eighth: from 16, i becomes 23 and then 24.
                i += 7;
                continue;
            }
        }
        if (i + kAhead < updatable_.size() && updatable_[i + kAhead])
            __builtin_prefetch(behaviours_[i + kAhead]);
        if (!updatable_[i]) continue;
        Behaviour* b = behaviours_[i];
        if (b && b->live_ && b->started_) b->Update();
    }
}

// --- routines --------------------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A routine awaited by another hands control straight back to it; only the outermost marks the
    // task done, and control then returns to Resume.
    if (p.continuation) return p.continuation;
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // The awaited routine joins its parent's task, becomes the leaf that Resume continues, and
    // starts at once because its handle is returned.
    h_.promise().task = parent.promise().task;
    h_.promise().continuation = parent;
    if (auto* t = parent.promise().task) t->leaf = h_;
    return h_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    // Also points the task back at a parent whose awaited routine has finished.
    t->leaf = h;
    t->kind = kind;
    // ResumeRoutines skips a wait stamped with the current frame, so a timed wait that suspends
    // lasts at least into the next one.
    t->frameSet = Time::frameCount;
    t->predicate = std::move(predicate);
    if (kind == WaitKind::GameTime) t->until = Time::time + seconds;
    if (kind == WaitKind::RealTime) t->until = Time::unscaledTime + seconds;
}

std::uint64_t World::StartRoutine(Behaviour* owner, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    if (!owner->gameObject()->activeInHierarchy() || owner->destroyed_) {
        EngineAssert(false, "StartRoutine on inactive object '" + owner->gameObject()->name + "'");
        h.destroy();
        return 0;
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextRoutineId_++;
    task->owner = owner;
    task->root = h;
    // root is the frame to destroy, leaf the innermost one to resume; they differ while a nested
    // routine is awaited.
    task->leaf = h;
    h.promise().task = task.get();
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    std::uint64_t id = raw->id;
    // Runs the body at once up to its first wait, so the routine may be over before its id is
    // returned.
    Resume(raw);
    return id;
}

void World::Resume(RoutineTask* task) {
    task->kind = WaitKind::None;
    // While this is set a stop only marks the task, since a coroutine frame must not be destroyed
    // while it executes; the frame is destroyed below once it has suspended.
    task->running = true;
    task->leaf.resume();
    task->running = false;
    if (task->done || task->stopped) {
        if (task->root) task->root.destroy();
        task->root = {};
        task->done = true;
    }
}

void World::StopRoutine(Behaviour* owner, std::uint64_t id) {
    for (auto& t : tasks_) {
        if (t->owner != owner || t->id != id || t->done) continue;
        t->stopped = true;
        if (!t->running) {
            if (t->root) t->root.destroy();
            t->root = {};
            t->done = true;
        }
    }
}

void World::StopRoutines(Behaviour* owner) {
    for (auto& t : tasks_) {
        if (t->owner != owner || t->done) continue;
        t->stopped = true;
        if (!t->running) {
            if (t->root) t->root.destroy();
            t->root = {};
            t->done = true;
        }
    }
}

void World::SweepTasks() {
    // A running task is kept even when done, because Resume still writes to it.
    std::erase_if(tasks_, [](auto& t) { return t->done && !t->running; });
}

void World::ResumeRoutines() {
    // Counted up front: routines started during this pass have already run to their first wait and
    // are not looked at until the next.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        RoutineTask* t = tasks_[i].get();
        // A wait set in frame 10 is first looked at in frame 11.
        if (t->done || t->running || t->frameSet >= Time::frameCount) continue;
        bool ready = false;
        switch (t->kind) {
            case WaitKind::GameTime:
                // With the slack, a deadline of 2.5 is met at 2.4999995.
                ready = Time::time + kTimeEpsilon >= t->until;
                break;
            case WaitKind::RealTime:
                ready = Time::unscaledTime + kTimeEpsilon >= t->until;
                break;
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Until:
                ready = !t->predicate || t->predicate();
                break;
            // End-of-frame waits land here and are left to ResumeEndOfFrame.
            default:
                break;
        }
        if (ready) Resume(t);
    }
    SweepTasks();
}

void World::ResumeEndOfFrame() {
    // Collected first, because a resumed routine may start others and so change tasks_. One that
    // waits for the end of the frame again is resumed in the next frame, not twice here.
    std::vector<RoutineTask*> due;
    for (auto& t : tasks_)
        if (!t->done && t->kind == WaitKind::EndOfFrame && t->frameSet <= Time::frameCount)
            due.push_back(t.get());
    for (auto* t : due)
        if (!t->done && t->kind == WaitKind::EndOfFrame) Resume(t);
}

// --- Behaviour -------------------------------------------------------------------------------

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool e) {
    World::Get().SetEnabled(this, e);
}

std::uint64_t Behaviour::StartRoutine(Routine routine) {
    return World::Get().StartRoutine(this, std::move(routine));
}

void Behaviour::StopRoutine(std::uint64_t id) {
    World::Get().StopRoutine(this, id);
}
// A routine that calls this on its own behaviour runs on to its next wait and ends there.
void Behaviour::StopAllRoutines() {
    World::Get().StopRoutines(this);
}

}  // namespace engine
