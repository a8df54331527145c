/*
 * Checks that Pools hands out, parks and reuses objects without destroying them, and that it copes
 * with objects that vanish underneath it. The fixture registers a builder whose objects carry a
 * Sticker, and Sticker counts its lifecycle calls in a global that SetUp resets. Comparing those
 * counts with the pointers returned by Spawn shows whether an object was built, woken again or
 * reused. Pools is static, so it is cleared both before and after each test.
 */
#include "engine/resources/pool.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"

namespace {
using namespace engine;

struct Counts {
    int awake = 0, enable = 0, disable = 0, destroy = 0;
};
Counts g_counts;

class Sticker : public Behaviour {
  public:
    void Awake() override { ++g_counts.awake; }
    void OnEnable() override { ++g_counts.enable; }
    void OnDisable() override { ++g_counts.disable; }
    void OnDestroy() override { ++g_counts.destroy; }
};

// Serves as the builder for both pools in these tests, so the counts cover objects of either name.
GameObject* BuildSticker(GameObject* parent) {
    auto* obj = GameObject::Create("ParSticker", parent);
    obj->AddComponent<Sticker>();
    return obj;
}

class PoolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Pools::Clear();
        g_counts = {};
        SetLogSink([](const std::string&) {});
        Pools::Create("ParSticker", BuildSticker);
    }
    void TearDown() override {
        SetLogSink(nullptr);
        // Runs while the Runtime member is still alive, since the fixture's members are destroyed
        // only after TearDown.
        Pools::Clear();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0 / 60);
    }
    Platform platform;
    Runtime runtime{platform};
};

TEST_F(PoolsTest, ADespawnedObjectIsReusedNeverDestroyed) {
    auto* character = GameObject::Create("Girl");
    GameObject* first = Pools::Spawn("ParSticker", {1, 2, 0}, character);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), character);
    EXPECT_EQ(first->transform.position(), (Vec3{1, 2, 0}));
    // Shows that the object itself survived; an equal pointer alone could also come from a new
    // object at the same address.
    ObjectRef<GameObject> ref(first);

    Pools::Despawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(Pools::CountFree("ParSticker"), 1);
    Run(1);

    GameObject* again = Pools::Spawn("ParSticker", {3, 0, 0});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(again->activeInHierarchy());
    // The second spawn names no parent, so the object must have left the character it hung under
    // before.
    EXPECT_EQ(again->parent(), nullptr);
    EXPECT_EQ(again->transform.position(), (Vec3{3, 0, 0}));
    EXPECT_NE(Pools::Spawn("ParSticker", {}), first);  // the one in use is not handed out twice
    // Two objects were built, so two wakes. The three enables are the first spawn, its reuse and
    // the second object; the one disable is the despawn.
    EXPECT_EQ(g_counts.awake, 2);
    EXPECT_EQ(g_counts.enable, 3);
    EXPECT_EQ(g_counts.disable, 1);
    EXPECT_EQ(g_counts.destroy, 0);
}

// The return is due after 2 s of game time: 120 steps at normal speed, or 240 at half speed, where
// a step adds only 1/120 s.
struct TimedCase {
    const char* name;
    float timeScale;
    int framesUntilReturn;
};

// The sticker's own behaviour asks for its return every frame; that must not postpone it.
TEST_F(PoolsTest, ATimedReturnDeactivatesAfterItsGameTimeEvenWhenAskedEveryFrame) {
    const TimedCase cases[] = {{"normal time", 1, 120}, {"half speed", 0.5f, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::timeScale = c.timeScale;
        GameObject* obj = Pools::Spawn("ParSticker", {});
        Pools::Despawn(obj, 2);
        for (int i = 1; i < c.framesUntilReturn; ++i) {
            Run(1);
            // If a repeated request restarted the delay, the object would stay active for as long
            // as it kept asking.
            Pools::Despawn(obj, 2);
            ASSERT_TRUE(obj->activeSelf()) << "frame " << i;
        }
        Run(1);
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_FALSE(Pools::IsSpawned(obj));
        EXPECT_EQ(Pools::Spawn("ParSticker", {}), obj);
        // Parks the object again so that the next case is served the same one.
        Pools::Despawn(obj);
    }
    EXPECT_EQ(g_counts.destroy, 0);
}

TEST_F(PoolsTest, PreloadedObjectsWaitAsleepUntilSpawned) {
    Pools::Create("Coins", BuildSticker, 3);
    EXPECT_EQ(Pools::CountFree("Coins"), 3);
    // Preloading builds the objects without waking them; Awake waits for the first spawn.
    EXPECT_EQ(g_counts.awake, 0);
    for (int i = 0; i < 4; ++i) Pools::Spawn("Coins", {});
    EXPECT_EQ(Pools::CountSpawned("Coins"), 4);
    // Three preloaded objects and one built on demand, since the fourth spawn found nothing free.
    EXPECT_EQ(g_counts.awake, 4);
    Pools::Create("Coins", BuildSticker, 3);  // again: nothing free, so three more
    EXPECT_EQ(Pools::CountFree("Coins"), 3);
}

TEST_F(PoolsTest, PoolObjectsDieWithTheirSceneAndLateDespawnsAreIgnored) {
    GameObject* sticker = nullptr;
    runtime.RegisterScene(
        "Gameplay", [&] { sticker = Pools::Spawn("ParSticker", {}, GameObject::Create("Girl")); });
    runtime.RegisterScene("Menu", [] {});
    runtime.LoadSceneNow("Gameplay");
    GameObject* parked = Pools::Spawn("ParSticker", {});
    Pools::Despawn(parked);
    // Leaves a return pending when the scene goes away. It falls due after 30 frames, well within
    // the 60 run below.
    Pools::Despawn(sticker, 0.5f);

    // The change of scene is only requested here and takes effect during the next step.
    runtime.RequestScene("Menu");
    Run(1);
    // `sticker` and `parked` are gone; these calls must not touch them.
    Pools::Despawn(sticker);
    Pools::Despawn(sticker, 1);
    Pools::Despawn(parked);
    EXPECT_FALSE(Pools::IsSpawned(sticker));
    Run(60);
    EXPECT_EQ(Pools::CountSpawned("ParSticker"), 0);
    EXPECT_EQ(Pools::CountFree("ParSticker"), 0);

    // The builder stays registered across the scene change, so the emptied pool can still make a
    // new object.
    GameObject* fresh = Pools::Spawn("ParSticker", {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
}

TEST_F(PoolsTest, DespawnsThatMeanNothingAreIgnored) {
    GameObject* plain = GameObject::Create("NotPooled");
    GameObject* pooled = Pools::Spawn("ParSticker", {});
    Pools::Despawn(nullptr);
    Pools::Despawn(plain);
    EXPECT_TRUE(plain->activeSelf());

    Pools::Despawn(pooled);
    pooled->SetActive(true);  // a despawn of a despawned object changes nothing
    // Switching the object on by hand does not make it spawned again, so this request is dropped;
    // 30 frames would be ample for its 0.1 s.
    Pools::Despawn(pooled, 0.1f);
    Run(30);
    EXPECT_TRUE(pooled->activeSelf());

    GameObject* orphan = Pools::Spawn("ParSticker", {});
    Pools::Despawn(orphan, 0.1f);
    // Removing the pool also cancels the pending return and leaves the object active, now an
    // ordinary one that Despawn ignores.
    Pools::Remove("ParSticker");
    Run(30);
    EXPECT_TRUE(orphan->activeSelf());
    Pools::Despawn(orphan);
    EXPECT_TRUE(orphan->activeSelf());
    EXPECT_EQ(Pools::Spawn("ParSticker", {}), nullptr);
}

}  // namespace
