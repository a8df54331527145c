/*
 * Pins down the order in which a frame runs its callbacks, using behaviours that write each call
 * to a shared log. Tests build objects, call Step with a fixed time and compare the log, so a
 * change in order shows up as a different list. They cover scaled time, switching and destroying
 * behaviours during a frame, scene loads, and the points at which waiting routines resume.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/time/time.h"

namespace {
using namespace engine;

// Shared by the behaviours below and outlives each test, so the fixture empties it before the next
// one.
std::vector<std::string> g_log;

// The label is read at the moment of the call, so it must be set before any callback whose entry a
// test compares.
class Recorder : public Behaviour {
  public:
    std::string label;
    GameObject* spawnOnStart = nullptr;
    void Awake() override { g_log.push_back(label + ".Awake"); }
    void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
    void Start() override { g_log.push_back(label + ".Start"); }
    void Update() override { g_log.push_back(label + ".Update"); }
    void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
};

class FrameOrderTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }
    Platform platform;
    Runtime runtime{platform};
};

TEST_F(FrameOrderTest, TimeIsScaledAndUnscaledAndCountsFrames) {
    Time::timeScale = 0.5f;
    runtime.Step(0.02);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.01f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.02f);
    // A zero scale stops game time at 0.02 * 0.5 = 0.01, while unscaled time reaches 0.04 and the
    // frame is still counted.
    Time::timeScale = 0;
    runtime.Step(0.02);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0);
    EXPECT_NEAR(Time::time, 0.01, 1e-9);
    EXPECT_NEAR(Time::unscaledTime, 0.04, 1e-9);
    EXPECT_EQ(Time::frameCount, 2);
}

TEST_F(FrameOrderTest, DisabledBehaviourIsAwakeButNotEnabledUntilSwitchedOn) {
    Recorder* r;
    {
        // Waking waits until the scope closes. By then the label is set and the behaviour is off,
        // so Awake is logged as "r.Awake" and OnEnable is not called.
        BuildScope scope;
        r = GameObject::Create("R")->AddComponent<Recorder>();
        r->label = "r";
        r->SetEnabled(false);
    }
    runtime.Step(1.0 / 60);
    // A whole frame has passed, yet a disabled behaviour gets neither Start nor Update.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake"}));
    r->SetEnabled(true);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

// The update pass passes over runs of behaviours that cannot update; one switched on or off by
// an earlier Update of the same pass is still seen as it is when the pass reaches it.
// Behaviours that keep the empty Update are passed by; every Update written somewhere in a class's
// chain still runs, in creation order, whatever the class below it adds or leaves out.
class Quiet : public Behaviour {
  public:
    void Start() override { g_log.push_back("quiet.Start"); }
};
class Counted : public Behaviour {
  public:
    void Update() override { g_log.push_back("counted.Update"); }
};
class CountedChild : public Counted {};  // keeps its parent's Update
class CountedOverload : public Counted {
  public:
    using Counted::Update;
    void Update(int) {}  // an overload beside the inherited one
};

TEST_F(FrameOrderTest, EveryWrittenUpdateRunsAndInheritedEmptyOnesAreNotNeeded) {
    {
        BuildScope scope;
        GameObject* g = GameObject::Create("G");
        g->AddComponent<Quiet>();
        g->AddComponent<CountedChild>();
        g->AddComponent<Quiet>();
        g->AddComponent<CountedOverload>();
        g->AddComponent<Counted>();
    }
    runtime.Step(1.0 / 60);
    runtime.Step(1.0 / 60);
    // One entry each for CountedChild, CountedOverload and Counted. Both Quiet objects start
    // before the first of them updates, and only in the first frame.
    const std::vector<std::string> frame(3, "counted.Update");
    std::vector<std::string> want{"quiet.Start", "quiet.Start"};
    want.insert(want.end(), frame.begin(), frame.end());
    want.insert(want.end(), frame.begin(), frame.end());
    EXPECT_EQ(g_log, want);
    // The flag belongs to the type and looks at the whole class chain. CountedChild writes no
    // Update itself but inherits a real one, and in CountedOverload the name Update stands for two
    // functions; neither may be taken for empty.
    EXPECT_TRUE(kComponentType<Quiet>.keepsEmptyUpdate);
    EXPECT_FALSE(kComponentType<CountedChild>.keepsEmptyUpdate);
    EXPECT_FALSE(kComponentType<CountedOverload>.keepsEmptyUpdate);
}

TEST_F(FrameOrderTest, UpdatePassSeesBehavioursSwitchedEarlierInThePass) {
    // Logs its own update first and then runs the callback, so the effects of the callback follow
    // "first.Update" in the log.
    struct Switcher : Recorder {
        std::function<void()> onUpdate;
        void Update() override {
            Recorder::Update();
            // Calling an empty std::function throws, and the first Step runs before a callback is
            // set.
            if (onUpdate) onUpdate();
        }
    };
    auto* first = GameObject::Create("First")->AddComponent<Switcher>();
    first->label = "first";
    // Twenty inactive objects between the first behaviour and the later ones make a run that the
    // update pass can skip. The switches made by the first must still be noticed beyond it.
    for (int i = 0; i < 20; ++i) {
        GameObject* idle = GameObject::Create("Idle");
        idle->AddComponent<Recorder>()->label = "idle";
        idle->SetActive(false);
    }
    auto* later = GameObject::Create("Later")->AddComponent<Recorder>();
    later->label = "later";
    auto* last = GameObject::Create("Last")->AddComponent<Recorder>();
    last->label = "last";
    runtime.Step(1.0 / 60);  // every active one starts
    // Switched off only after it has started, so switching it on again adds OnEnable and Update
    // but no second Start.
    later->SetEnabled(false);
    g_log.clear();

    first->onUpdate = [&] {
        later->SetEnabled(true);
        last->SetEnabled(false);
    };
    runtime.Step(1.0 / 60);
    // The enable and disable calls are logged at once, inside the first update. The later
    // behaviour then updates in this same pass, and the last one, just switched off, does not.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.Update", "later.OnEnable", "last.OnDisable",
                                               "later.Update"}));
}

TEST_F(FrameOrderTest, DestroyedDuringUpdateStillFinishesTheFrameThenGoes) {
    auto* a = GameObject::Create("A");
    auto* ra = a->AddComponent<Recorder>();
    ra->label = "a";
    // A child of A, so destroying A takes it along without a request of its own.
    auto* b = GameObject::Create("B", a);
    auto* rb = b->AddComponent<Recorder>();
    rb->label = "b";
    runtime.Step(1.0 / 60);
    g_log.clear();
    Destroy(a);
    Destroy(a);  // a second request is harmless
    runtime.Step(1.0 / 60);
    // Both still update in the frame after the request. At its end every OnDisable comes before
    // the first OnDestroy, parent before child, and the double request leaves no double entries.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "b.Update", "a.OnDisable", "b.OnDisable",
                                               "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_EQ(GameObject::FindPath("A"), nullptr);
}

TEST_F(FrameOrderTest, SceneLoadRequestedMidFrameHappensAtItsEnd) {
    int built = 0;
    runtime.RegisterScene("Menu", [&] {
        ++built;
        // The label is set after AddComponent, yet the log below reads "menu.Awake": objects made
        // by a scene builder wake once the builder is done.
        GameObject::Create("MenuRoot")->AddComponent<Recorder>()->label = "menu";
    });
    runtime.RegisterScene("Gameplay", [] { GameObject::Create("GameRoot"); });
    runtime.LoadSceneNow("Gameplay");
    runtime.RequestScene("Menu");
    // LoadSceneNow has already built its scene, while RequestScene only notes the name until the
    // frame ends.
    EXPECT_EQ(built, 0);
    EXPECT_NE(GameObject::FindPath("GameRoot"), nullptr);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(GameObject::FindPath("GameRoot"), nullptr);
    // The new scene's objects wake at once and start on the next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"menu.Awake", "menu.OnEnable"}));
    runtime.Step(1.0 / 60);
    EXPECT_EQ(g_log.back(), "menu.Update");
}

// Each routine writes the frame in which it resumed. The vector belongs to the test, which must
// set the pointer before starting a routine and keep the vector alive while one may resume.
class Waiter : public Behaviour {
  public:
    std::vector<std::string>* out = nullptr;
    bool flag = false;
    Routine RealTime() {
        co_await WaitRealtime(0.5);
        out->push_back("real@" + std::to_string(Time::frameCount));
    }
    Routine Until() {
        // Captures this, so the condition reads the component's flag afresh each time it is
        // tested.
        co_await WaitUntil([this] { return flag; });
        out->push_back("until@" + std::to_string(Time::frameCount));
    }
    Routine Eof() {
        co_await EndOfFrame();
        out->push_back("eof@" + std::to_string(Time::frameCount));
    }
};

TEST_F(FrameOrderTest, RoutineWaitsRealtimeUntilAndEndOfFrame) {
    std::vector<std::string> out;
    auto* obj = GameObject::Create("W");
    auto* w = obj->AddComponent<Waiter>();
    w->out = &out;
    Time::timeScale = 0;  // real-time waits ignore the pause
    w->StartRoutine(w->RealTime());
    w->StartRoutine(w->Until());
    w->StartRoutine(w->Eof());
    runtime.Step(1.0 / 60);
    // The end-of-frame wait, begun before any frame ran, is over at the end of the very first one.
    EXPECT_EQ(out, (std::vector<std::string>{"eof@1"}));
    // With the first step this makes 30 steps of 1/60 second, which is the half second the
    // real-time wait asks for.
    for (int i = 0; i < 29; ++i) runtime.Step(1.0 / 60);
    EXPECT_EQ(out.back(), "real@30");
    w->flag = true;
    runtime.Step(1.0 / 60);
    // The condition is seen in the first frame after the flag is set, paused or not.
    EXPECT_EQ(out.back(), "until@31");
}

TEST_F(FrameOrderTest, RoutineOnDestroyedObjectNeverResumes) {
    std::vector<std::string> out;
    auto* obj = GameObject::Create("W");
    auto* w = obj->AddComponent<Waiter>();
    w->out = &out;
    w->StartRoutine(w->RealTime());
    Destroy(obj);
    // Forty steps are about 0.67 seconds, well past the half second at which the routine would
    // have resumed.
    for (int i = 0; i < 40; ++i) runtime.Step(1.0 / 60);
    EXPECT_TRUE(out.empty());
    // The routine has been removed from the world, not merely left asleep.
    EXPECT_EQ(runtime.world().routineCount(), 0u);
}

}  // namespace
