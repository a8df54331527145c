#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/time/time.h"

namespace {
using namespace engine;

std::vector<std::string> g_calls;

class Probe : public Behaviour {
public:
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
        BuildScope scope;
        auto* a = GameObject::Create("A")->AddComponent<Probe>();
        a->label = "a";
        auto* b = GameObject::Create("B")->AddComponent<Probe>();
        b->label = "b";
    }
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
        root->SetActive(false);
        GameObject::Create("Child", root)->AddComponent<Probe>()->label = "c";
    }
    runtime.Step(1.0 / 60);
    EXPECT_TRUE(g_calls.empty());
    root->SetActive(true);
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
    EXPECT_TRUE(ref);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"v.Update", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjects) {
    runtime.RegisterScene("One", [] { GameObject::Create("SceneThing"); });
    runtime.RegisterScene("Two", [] { GameObject::Create("Other"); });
    runtime.LoadSceneNow("One");
    auto* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    runtime.RequestScene("Two");
    EXPECT_NE(GameObject::FindPath("SceneThing"), nullptr);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(GameObject::FindPath("SceneThing"), nullptr);
    EXPECT_NE(GameObject::FindPath("Other"), nullptr);
    EXPECT_EQ(GameObject::FindPath("Keeper"), keeper);
    EXPECT_EQ(runtime.activeScene(), "Two");
}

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
    EXPECT_EQ(log, (std::vector<int>{0, 60, -61, 61}));

    log.clear();
    t->StartRoutine(t->Run());
    obj->SetActive(false);
    obj->SetActive(true);
    for (int i = 0; i < 70; ++i) runtime.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<int>{62}));
    EXPECT_EQ(runtime.world().routineCount(), 0u);
}

}  // namespace
