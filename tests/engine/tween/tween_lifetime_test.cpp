// Killing, owners, handles kept past the end, and tweens made from inside tween callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace tween_test {
namespace {
using namespace engine;
using TweenLifetime = TweenFixture;

TEST_F(TweenLifetime, KillStopsWhereItIsWithoutCompletion) {
    int completions = 0;
    Tween tween = Tween::LocalMoveX(box->transform, 1, 1).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    RunTo(30);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    RunTo(90);
    EXPECT_NEAR(X(), 0.5f, kNear);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenSystem::ActiveCount(), 0);
}

struct KillCompleteCase {
    const char* name;
    std::function<Tween(Transform&)> start;  // a half-second Linear LocalMoveX from 0 to 1
    int killFrame;
    float endsAt;
};

class TweenKillComplete : public TweenFixture,
                          public ::testing::WithParamInterface<KillCompleteCase> {};

TEST_P(TweenKillComplete, JumpsToTheEndValueAndCompletesOnce) {
    const KillCompleteCase& c = GetParam();
    int completions = 0;
    Tween tween = c.start(box->transform).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    RunTo(c.killFrame);
    tween.Kill(true);
    EXPECT_EQ(X(), c.endsAt);
    EXPECT_EQ(completions, 1);
    tween.Kill(true);
    RunTo(c.killFrame + 120);
    EXPECT_EQ(X(), c.endsAt);
    EXPECT_EQ(completions, 1);
}

Tween HalfSecondMove(Transform& t) {
    return Tween::LocalMoveX(t, 1, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Kill, TweenKillComplete,
    ::testing::Values(
        KillCompleteCase{"Running", HalfSecondMove, 10, 1},
        KillCompleteCase{"BeforeItsFirstFrame", HalfSecondMove, 0, 1},
        KillCompleteCase{"DuringItsDelay",
                         [](Transform& t) { return HalfSecondMove(t).SetDelay(5); }, 10, 1},
        KillCompleteCase{"YoyoTwiceEndsAtStart",
                         [](Transform& t) { return HalfSecondMove(t).SetLoops(2, LoopType::Yoyo); },
                         10, 0},
        KillCompleteCase{"RestartForeverEndsItsPlay",
                         [](Transform& t) { return HalfSecondMove(t).SetLoops(-1); }, 100, 1},
        KillCompleteCase{
            "YoyoForeverInABackwardPlay",
            [](Transform& t) { return HalfSecondMove(t).SetLoops(-1, LoopType::Yoyo); }, 100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenLifetime, HandleKeptPastItsTweenNeverReachesTheNextOne) {
    Tween first = Tween::LocalMoveX(box->transform, 1, 0.5f);
    RunTo(30);
    EXPECT_FALSE(first.IsActive());
    Tween killed = Tween::LocalMoveY(box->transform, 1, 0.5f);
    killed.Kill();
    // Both slots are free again; the new tween takes one of them.
    int completions = 0;
    Tween second = Tween::Scale(box->transform, 2.0f, 0.5f).OnComplete([&] { ++completions; });
    first.SetEase(Ease::Shake).SetLoops(-1).SetDelay(3).OnComplete([] { FAIL(); });
    first.Kill();
    killed.Kill(true);
    EXPECT_TRUE(second.IsActive());
    RunTo(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box->transform.localScale, (Vec3{2, 2, 2}));
    EXPECT_FALSE(Tween{}.IsActive());
}

TEST_F(TweenLifetime, KillTargetKillsOnlyThatObjectsTweens) {
    GameObject* other = GameObject::Create("Other");
    bool called = false;
    float floatSeen = 0;
    Tween::LocalMoveX(box->transform, 1, 1);
    Tween::Scale(box->transform, 2.0f, 1);
    Tween::Float(box, 0, 1, 1, [&](float v) { floatSeen = v; });
    DelayedCall(box, 0.5f, [&] { called = true; });
    Tween onOther = Tween::LocalMoveX(other->transform, 1, 1);
    RunTo(10);
    float xAtKill = X(), floatAtKill = floatSeen;
    EXPECT_EQ(Tween::Kill(box), 3);
    EXPECT_EQ(Tween::Kill(box), 0);
    RunTo(60);
    EXPECT_EQ(X(), xAtKill);
    EXPECT_EQ(floatSeen, floatAtKill);
    EXPECT_TRUE(called);  // delayed calls stop through their handle or their owner
    EXPECT_EQ(other->transform.localPosition.x, 1);
    EXPECT_FALSE(onOther.IsActive());
    Tween::RotateZ(other->transform, 90, 1);
    EXPECT_EQ(Tween::Kill(other->transform), 1);
}

TEST_F(TweenLifetime, KillAllLeavesDelayedCallsRunning) {
    GameObject* other = GameObject::Create("Other");
    bool called = false;
    Tween::LocalMoveX(box->transform, 1, 1);
    Tween::LocalMoveX(other->transform, 1, 1);
    DelayedCall(other, 0.5f, [&] { called = true; });
    EXPECT_EQ(Tween::KillAll(), 2);
    RunTo(30);
    EXPECT_TRUE(called);
    EXPECT_EQ(X(), 0);
}

// Every callback below writes into memory freed with the object, so any touch after the destroy
// shows under AddressSanitizer.
class Counter : public Behaviour {
  public:
    float value = 0;
};

TEST_F(TweenLifetime, OwnerDestroyedMidTweenDropsItsTweensUntouched) {
    GameObject* child = GameObject::Create("Child", box);
    auto* counter = box->AddComponent<Counter>();
    int completions = 0;
    bool called = false;
    std::vector<Tween> tweens{
        Tween::LocalMoveX(box->transform, 1, 1).OnComplete([&] { ++completions; }),
        Tween::Scale(child->transform, 2.0f, 1).OnComplete([&] { ++completions; }),
        Tween::Float(box, 0, 1, 1, [counter](float v) { counter->value = v; }).OnComplete([&] {
            ++completions;
        }),
        DelayedCall(box, 0.5f, [&] { called = true; }),
    };
    RunTo(20);
    Destroy(box);
    RunTo(21);  // the destroy happens at the end of this frame
    for (const Tween& t : tweens) EXPECT_FALSE(t.IsActive());
    RunTo(90);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(called);
    EXPECT_EQ(TweenSystem::ActiveCount(), 0);
    for (Tween t : tweens) t.Kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetime, InactiveOwnerKeepsRunning) {
    int completions = 0;
    Tween::LocalMoveX(box->transform, 1, 0.5f).OnComplete([&] { ++completions; });
    DelayedCall(box, 0.5f, [&] { ++completions; });
    box->SetActive(false);
    RunTo(30);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenLifetime, TweenStartedInACompletionStartsOnTheNextFrame) {
    int secondDoneOn = 0, callOn = 0;
    Tween second;
    Tween::LocalMoveX(box->transform, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = Tween::LocalMoveX(box->transform, 0, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            secondDoneOn = Time::frameCount;
        });
        DelayedCall(box, 0, [&] { callOn = Time::frameCount; });
    });
    RunTo(30);
    EXPECT_EQ(X(), 1);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(callOn, 0);
    RunTo(31);
    EXPECT_EQ(callOn, 31);
    EXPECT_NEAR(X(), 29.0f / 30, kNear);
    RunTo(90);
    EXPECT_EQ(secondDoneOn, 60);
    EXPECT_EQ(X(), 0);
}

class StartsTweenInFirstUpdate : public Behaviour {
  public:
    int completedOn = 0;
    void Update() override {
        if (started_) return;
        started_ = true;
        Tween::LocalMoveX(transform(), 1, 0.5f).OnComplete([this] {
            completedOn = Time::frameCount;
        });
    }

  private:
    bool started_ = false;
};

TEST_F(TweenLifetime, TweenMadeInUpdateGetsThatFramesTime) {
    auto* starter = box->AddComponent<StartsTweenInFirstUpdate>();
    RunTo(60);
    EXPECT_EQ(starter->completedOn, 30);
}

// A setter that makes many tweens moves the records while it runs. Its capture is one pointer,
// small enough to live inside the record itself, so running it from there would read freed memory.
TEST_F(TweenLifetime, SetterThatGrowsTheTweenListStaysSound) {
    struct Probe {
        int hits = 0;
        int madeDone = 0;
        std::vector<GameObject*> others;
    } probe;
    for (int i = 0; i < 20; ++i)
        probe.others.push_back(GameObject::Create("O" + std::to_string(i)));
    Tween::Float(box, 0, 1, 0.5f, [p = &probe](float) {
        if (p->hits == 0) {
            for (int i = 0; i < 1000; ++i)
                Tween::LocalMoveX(p->others[size_t(i % 20)]->transform, 5, 0.5f).OnComplete([p] {
                    ++p->madeDone;
                });
        }
        ++p->hits;  // reads the capture after the growth
    });
    RunTo(30);
    EXPECT_EQ(probe.hits, 30);
    EXPECT_EQ(probe.madeDone, 0);
    RunTo(31);
    EXPECT_EQ(probe.madeDone, 1000);
}

// The callbacks are kept apart from the records, by the tween's slot. Tweens ending on many
// frames move the records that remain; every setter and completion must stay with its own tween,
// and a tween killed and replaced in the same frame must never run the new one's callbacks.
TEST_F(TweenLifetime, CallbacksStayWithTheirTweensWhileOthersEndAndSlotsAreReused) {
    constexpr int kCount = 12;
    std::vector<float> values(kCount, -1);
    std::vector<int> completedOn(kCount, 0);
    std::vector<Tween> tweens;
    for (int i = 0; i < kCount; ++i) {
        // Durations 1/6 s to 2 s, made in a shuffled order so the records end out of order.
        const int k = (i * 5) % kCount;
        tweens.push_back(
            Tween::Float(box, 0, float(k + 1), float(k + 1) / 6, [&values, k](float v) {
                values[size_t(k)] = v;
            }).OnComplete([&completedOn, k, this] { completedOn[size_t(k)] = frame + 1; }));
    }
    int replacedRuns = 0, replacementRuns = 0;
    RunTo(5);
    Tween replaced = Tween::Float(box, 0, 1, 1, [&](float) { ++replacedRuns; });
    replaced.Kill();
    DelayedCall(box, 0.5f, [&] { ++replacementRuns; });
    RunTo(130);
    for (int k = 0; k < kCount; ++k) {
        EXPECT_EQ(values[size_t(k)], float(k + 1)) << "tween " << k;
        EXPECT_EQ(completedOn[size_t(k)], 10 * (k + 1)) << "tween " << k;
    }
    EXPECT_FALSE(replaced.IsActive());
    EXPECT_EQ(replacedRuns, 0);
    EXPECT_EQ(replacementRuns, 1);
    EXPECT_EQ(TweenSystem::ActiveCount(), 0);
}

// What a callback holds is let go once its tween is killed or ends, by the next frame at the
// latest, and not kept until its slot is handed out again.
TEST_F(TweenLifetime, EndedOrKilledTweenLetsGoOfWhatItsCallbacksHold) {
    auto held = std::make_shared<int>(0);
    Tween killed = Tween::Float(box, 0, 1, 1, [held](float) {}).OnComplete([held] {});
    Tween::LocalMoveX(box->transform, 1, 0.1f).OnComplete([held] { ++*held; });
    RunTo(1);
    EXPECT_EQ(held.use_count(), 4);
    killed.Kill();
    RunTo(10);
    EXPECT_EQ(*held, 1);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(TweenLifetime, MistakesAssertAndGiveInactiveHandles) {
    EXPECT_FALSE(Tween::Float(nullptr, 0, 1, 1, [](float) {}).IsActive());
    EXPECT_FALSE(DelayedCall(nullptr, 1, [] {}).IsActive());
    EXPECT_FALSE(Tween::Float(box, 0, 1, 1, nullptr).IsActive());
    EXPECT_EQ(AssertCount(), 3);
    int completions = 0;
    Tween::LocalMoveX(box->transform, 1, 0.5f).SetLoops(0).OnComplete([&] { ++completions; });
    Tween::LocalMoveY(box->transform, 1, 0).SetLoops(-1).OnComplete([&] { ++completions; });
    EXPECT_EQ(AssertCount(), 5);
    RunTo(30);
    EXPECT_EQ(completions, 2);  // both play once
}

}  // namespace
}  // namespace tween_test
