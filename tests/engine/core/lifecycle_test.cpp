/*
 * Follows objects through their whole life: waking, starting, being switched off and on, and being
 * destroyed at the end of a frame or with their scene. Probe behaviours log their callbacks to a
 * shared list that the tests compare after each Step. Further tests watch the list of root objects
 * during a teardown and follow a nested routine frame by frame until its object is deactivated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/time/time.h"

namespace {
using namespace engine;

// Global so that any behaviour can write to it; emptied before each test, and within a test when
// earlier calls are of no interest.
std::vector<std::string> g_calls;

class Probe : public Behaviour {
public:
    // A call made before the label is set is logged with the question mark.
    std::string label = "?";
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Platform platform;
    Runtime runtime{platform};
};

TEST_F(LifecycleTest, BuiltObjectsWakeInOrderThenStartBeforeFirstUpdate) {
    {
        // Holds back Awake until both objects are complete and labelled.
        BuildScope scope;
        auto* a = GameObject::Create("A")->AddComponent<Probe>();
        a->label = "a";
        auto* b = GameObject::Create("B")->AddComponent<Probe>();
        b->label = "b";
    }
    // Each object is woken and enabled before the next one is touched, whereas Start and Update
    // below run as separate passes over all objects.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_calls.clear();
    runtime.Step(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, InactiveTemplateWakesWhenFirstActivated) {
    GameObject* root;
    {
        BuildScope scope;
        root = GameObject::Create("Level");
        // Switched off while still inside the scope, so the child is not active when the scope
        // closes and does not wake.
        root->SetActive(false);
        GameObject::Create("Child", root)->AddComponent<Probe>()->label = "c";
    }
    runtime.Step(1.0 / 60);
    EXPECT_TRUE(g_calls.empty());
    root->SetActive(true);
    // Activation wakes the child at once, with no Step between. Awake comes just this once; later
    // switches give only OnDisable and OnEnable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsReadNull) {
    GameObject* obj = GameObject::Create("Victim");
    auto* p = obj->AddComponent<Probe>();
    p->label = "v";
    ObjectRef<GameObject> ref(obj);
    ObjectRef<Probe> pref(p);
    runtime.Step(1.0 / 60);
    g_calls.clear();
    Destroy(obj);
    // The request only marks the object, so the reference stays good until the frame has ended.
    EXPECT_TRUE(ref);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"v.Update", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(ref);
    // The component goes with its object, so a reference to it reads null as well.
    EXPECT_FALSE(pref);
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjects) {
    runtime.RegisterScene("One", [] { GameObject::Create("SceneThing"); });
    runtime.RegisterScene("Two", [] { GameObject::Create("Other"); });
    runtime.LoadSceneNow("One");
    auto* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    runtime.RequestScene("Two");
    // The old scene is still there between the request and the end of the frame.
    EXPECT_NE(GameObject::FindPath("SceneThing"), nullptr);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(GameObject::FindPath("SceneThing"), nullptr);
    EXPECT_NE(GameObject::FindPath("Other"), nullptr);
    EXPECT_EQ(GameObject::FindPath("Keeper"), keeper);
    EXPECT_EQ(runtime.activeScene(), "Two");
}

// Lists the root objects as an OnDestroy sees them.
class RootsWatcher : public Behaviour {
public:
    void OnDestroy() override { g_calls.push_back(gameObject()->name + " sees " + RootNames()); }
    // Joins the names with commas in root order, as in "Keep,Y".
    static std::string RootNames() {
        std::string out;
        for (const GameObject* r : World::Get().roots()) out += (out.empty() ? "" : ",") + r->name;
        return out;
    }
};

// A scene teardown destroys its roots one by one in root order; each OnDestroy sees the roots
// destroyed before it gone and the rest still in order, and the list stays right for roots that
// were moved under another object and back.
TEST_F(LifecycleTest, RootListKeepsItsOrderThroughDestroysAndMoves) {
    GameObject::Create("A")->AddComponent<RootsWatcher>();
    DontDestroyOnLoad(GameObject::Create("Keep"));
    GameObject::Create("B")->AddComponent<RootsWatcher>();
    GameObject::Create("C")->AddComponent<RootsWatcher>();
    runtime.Step(1.0 / 60);
    // Takes effect without a Step and spares the object marked to survive scene loads.
    World::Get().DestroySceneObjects();
    // An object is still listed during its own OnDestroy, so B sees itself but no longer A.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A sees A,Keep,B,C", "B sees Keep,B,C",
                                                 "C sees Keep,C"}));
    EXPECT_EQ(RootsWatcher::RootNames(), "Keep");

    auto* x = GameObject::Create("X");
    auto* y = GameObject::Create("Y");
    auto* z = GameObject::Create("Z");
    // X leaves the root list while it has a parent, though it stands before Y and Z in creation
    // order.
    x->SetParent(y);
    Destroy(z);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(RootsWatcher::RootNames(), "Keep,Y");
    x->SetParent(nullptr);
    // Coming back as a root puts X at the end, after Keep at 0 and Y at 1, and not in its old
    // place.
    EXPECT_EQ(x->transform.GetSiblingIndex(), 2);
    Destroy(y);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(RootsWatcher::RootNames(), "Keep,X");
    Destroy(x);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(RootsWatcher::RootNames(), "Keep");
}

// Logs the frame number at each resume, with a minus sign for the nested routine, so the two can
// be told apart in one list. The log pointer must be set before Run starts.
class Timed : public Behaviour {
public:
    std::vector<int>* log = nullptr;
    Routine Run() {
        log->push_back(Time::frameCount);
        co_await Wait(1.0);
        log->push_back(Time::frameCount);
        co_await Child();
        log->push_back(Time::frameCount);
    }
    Routine Child() {
        co_await NextFrame();
        log->push_back(-Time::frameCount);
    }
};

TEST_F(LifecycleTest, RoutineWaitsGameTimeAndNestsAndStopsOnDeactivate) {
    std::vector<int> log;
    auto* obj = GameObject::Create("T");
    auto* t = obj->AddComponent<Timed>();
    t->log = &log;
    t->StartRoutine(t->Run());
    for (int i = 0; i < 62; ++i) runtime.Step(1.0 / 60);
    // Run reaches its first wait inside StartRoutine, hence frame 0. Sixty steps of 1/60 make one
    // second, so it resumes in frame 60 and starts the child, which waits one frame; the parent
    // goes on in that same frame 61.
    EXPECT_EQ(log, (std::vector<int>{0, 60, -61, 61}));

    log.clear();
    t->StartRoutine(t->Run());
    // Deactivating the object ends its routines for good. Switching it back on does not revive
    // them, so only the entry written at the start, in frame 62, remains after 70 more steps.
    obj->SetActive(false);
    obj->SetActive(true);
    for (int i = 0; i < 70; ++i) runtime.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<int>{62}));
    EXPECT_EQ(runtime.world().routineCount(), 0u);
}

}  // namespace
