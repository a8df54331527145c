#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics2d.h"

namespace {
using namespace engine;

std::vector<std::string> g_enters;

// Logs "Receiver<-Other" for every enter it hears; `onEnter` lets a test act inside dispatch.
class EnterLog : public Behaviour {
  public:
    std::function<void(EnterLog*, BoxCollider2D*)> onEnter;
    void OnTriggerEnter2D(BoxCollider2D* other) override {
        g_enters.push_back(gameObject()->name + "<-" + other->gameObject()->name);
        if (onEnter) onEnter(this, other);
    }
};

using Log = std::vector<std::string>;

class TriggerTest : public ::testing::Test {
  protected:
    void SetUp() override { g_enters.clear(); }

    static BoxCollider2D* Box(const std::string& name, Vec3 pos, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform.localPosition = pos;
        auto* box = g->AddComponent<BoxCollider2D>();
        g->AddComponent<EnterLog>();
        return box;
    }
    Log StepAndTake() {
        g_enters.clear();
        runtime.Step(1.0 / 60);
        Log out = g_enters;
        g_enters.clear();
        return out;
    }

    Platform platform;
    Runtime runtime{platform};
};

TEST_F(TriggerTest, EnterFiresOncePerStartOfOverlapOnBothSides) {
    Box("A", {0, 0});
    BoxCollider2D* b = Box("B", {3, 0});
    EXPECT_EQ(StepAndTake(), Log{});

    b->transform().localPosition = {0.5f, 0.5f};
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "B<-A"}));
    EXPECT_EQ(StepAndTake(), Log{}) << "still overlapping is not a new enter";
    b->transform().localPosition = {0.2f, 0};
    EXPECT_EQ(StepAndTake(), Log{}) << "moving while overlapping is not a new enter";

    b->transform().localPosition = {3, 0};
    EXPECT_EQ(StepAndTake(), Log{});
    b->transform().localPosition = {-0.9f, 0};
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "B<-A"})) << "separating and touching again";
}

// The boxes of an inactive tree are passed by until something is (de)activated; they must still
// come into play, follow their own flag and leave the world cleanly.
TEST_F(TriggerTest, BoxesOfAnInactiveTreeComeBackOnActivationAndLeaveCleanly) {
    GameObject* tree = GameObject::Create("Tree");
    tree->SetActive(false);
    BoxCollider2D* a = Box("A", {0, 0}, tree);
    BoxCollider2D* b = Box("B", {0.5f, 0}, tree);
    GameObject* other = GameObject::Create("Other");
    EXPECT_EQ(StepAndTake(), Log{});
    b->transform().localPosition = {0.2f, 0};  // moved while out of play
    EXPECT_EQ(StepAndTake(), Log{});

    tree->SetActive(true);
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "B<-A"}));
    tree->SetActive(false);
    EXPECT_EQ(StepAndTake(), Log{});
    a->enabled = false;  // while out of play
    EXPECT_EQ(StepAndTake(), Log{});
    tree->SetActive(true);
    EXPECT_EQ(StepAndTake(), Log{}) << "A is switched off";
    a->enabled = true;
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "B<-A"})) << "switched on with no activation";

    tree->SetActive(false);
    EXPECT_EQ(StepAndTake(), Log{});
    Destroy(tree);
    EXPECT_EQ(StepAndTake(), Log{});
    Box("C", {0, 0});
    Box("D", {0.5f, 0});
    other->SetActive(false);  // an activation: whatever was out of play is looked at again
    EXPECT_EQ(StepAndTake(), (Log{"C<-D", "D<-C"}));
}

// Each case builds two overlapping boxes A and B, then changes one thing before the step.
struct QuietCase {
    const char* name;
    std::function<void(BoxCollider2D* a, BoxCollider2D* b)> change;
    Log expected;
};

class TriggerQuietTest : public TriggerTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(TriggerQuietTest, OnlyLiveBoxesAndBehavioursHearEnters) {
    BoxCollider2D* a = Box("A", {0, 0});
    BoxCollider2D* b = Box("B", {0.5f, 0});
    GetParam().change(a, b);
    EXPECT_EQ(StepAndTake(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerQuietTest,
    ::testing::Values(
        QuietCase{"Overlapping", [](auto*, auto*) {}, {"A<-B", "B<-A"}},
        QuietCase{"TouchingEdgesOnly",
                  [](auto*, BoxCollider2D* b) {
                      b->transform().localPosition = {1, 0};
                  },
                  {}},
        QuietCase{"TouchingCornersOnly",
                  [](auto*, BoxCollider2D* b) {
                      b->transform().localPosition = {1, 1};
                  },
                  {}},
        QuietCase{"BoxDisabled", [](auto*, BoxCollider2D* b) { b->enabled = false; }, {}},
        QuietCase{"ObjectInactive",
                  [](auto*, BoxCollider2D* b) { b->gameObject()->SetActive(false); },
                  {}},
        QuietCase{"ParentInactive",
                  [](auto*, BoxCollider2D* b) {
                      GameObject* parent = GameObject::Create("Parent");
                      b->gameObject()->SetParent(parent);
                      parent->SetActive(false);
                  },
                  {}},
        QuietCase{
            "ObjectBeingDestroyed", [](auto*, BoxCollider2D* b) { Destroy(b->gameObject()); }, {}},
        QuietCase{"ParentBeingDestroyed",
                  [](auto*, BoxCollider2D* b) {
                      GameObject* parent = GameObject::Create("Parent");
                      b->gameObject()->SetParent(parent);
                      Destroy(parent);
                  },
                  {}},
        QuietCase{"BehaviourDisabledOnOneSide",
                  [](auto*, BoxCollider2D* b) { b->GetComponent<EnterLog>()->SetEnabled(false); },
                  {"A<-B"}},
        QuietCase{"NotTriggerStillActsAsTrigger",
                  [](BoxCollider2D* a, BoxCollider2D* b) { a->isTrigger = b->isTrigger = false; },
                  {"A<-B", "B<-A"}},
        QuietCase{"SecondBoxOnSameObjectIsNotAPair",
                  [](BoxCollider2D* a, BoxCollider2D* b) {
                      b->enabled = false;
                      a->gameObject()->AddComponent<BoxCollider2D>()->offset = {0.3f, 0};
                  },
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ComebackCase {
    const char* name;
    std::function<void(BoxCollider2D*, bool live)> set;
};

class TriggerComebackTest : public TriggerTest,
                            public ::testing::WithParamInterface<ComebackCase> {};

TEST_P(TriggerComebackTest, BoxBackInPlayWhileOverlappingIsANewEnter) {
    Box("A", {0, 0});
    BoxCollider2D* b = Box("B", {0.5f, 0});
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "B<-A"}));
    GetParam().set(b, false);
    EXPECT_EQ(StepAndTake(), Log{});
    GetParam().set(b, true);
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "B<-A"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerComebackTest,
                         ::testing::Values(ComebackCase{"Enabled",
                                                        [](BoxCollider2D* b, bool live) {
                                                            b->enabled = live;
                                                        }},
                                           ComebackCase{"Activated",
                                                        [](BoxCollider2D* b, bool live) {
                                                            b->gameObject()->SetActive(live);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, PairsAreDispatchedByCreationOrderNotPosition) {
    // Created left to right in reverse, so the sweep order differs from the creation order.
    Box("A", {0.6f, 0});
    Box("B", {0.3f, 0});
    Box("C", {0, 0});
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "B<-A", "A<-C", "C<-A", "B<-C", "C<-B"}));
}

TEST_F(TriggerTest, EveryLiveBehaviourOnTheObjectHearsTheEnter) {
    BoxCollider2D* a = Box("A", {0, 0});
    a->gameObject()->AddComponent<EnterLog>();
    a->gameObject()->AddComponent<EnterLog>()->SetEnabled(false);
    BoxCollider2D* b = Box("B", {0.5f, 0});
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "A<-B", "B<-A"}));

    // A crowded object: every one of a dozen behaviours hears it.
    for (int i = 0; i < 11; ++i) b->gameObject()->AddComponent<EnterLog>();
    b->transform().localPosition = {3, 0};
    StepAndTake();
    b->transform().localPosition = {0.5f, 0};
    Log enters = StepAndTake();
    EXPECT_EQ(std::count(enters.begin(), enters.end(), "B<-A"), 12);
    EXPECT_EQ(std::count(enters.begin(), enters.end(), "A<-B"), 2);
}

TEST_F(TriggerTest, HandlerThatDisablesTheOtherBoxStopsItsDeliveries) {
    BoxCollider2D* a = Box("A", {0, 0});
    Box("B", {0.5f, 0});
    Box("C", {-0.5f, 0});
    a->GetComponent<EnterLog>()->onEnter = [](EnterLog*, BoxCollider2D* other) {
        other->enabled = false;
    };
    // A hears B and disables it: B hears nothing. A hears C and disables it too.
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "A<-C"}));
}

TEST_F(TriggerTest, HandlerThatDestroysTheOtherObjectSkipsItsSide) {
    BoxCollider2D* a = Box("A", {0, 0});
    BoxCollider2D* b = Box("B", {0.5f, 0});
    Box("C", {0.5f, 0.2f});
    ObjectRef<GameObject> bRef(b->gameObject());
    a->GetComponent<EnterLog>()->onEnter = [](EnterLog*, BoxCollider2D* other) {
        if (other->gameObject()->name == "B") Destroy(other->gameObject());
    };
    // (A,B): B is being destroyed, so it hears nothing, nor does its later pair (B,C).
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "A<-C", "C<-A"}));
    EXPECT_FALSE(bRef);
    EXPECT_EQ(StepAndTake(), Log{});
}

// Loading a scene from a handler deletes every box and behaviour while the dispatch is running.
class SceneLoader : public Behaviour {
  public:
    void OnTriggerEnter2D(BoxCollider2D*) override { Runtime::Current().LoadSceneNow("Empty"); }
};

TEST_F(TriggerTest, HandlerThatDeletesEveryObjectAtOnceEndsTheDispatch) {
    runtime.RegisterScene("Empty", [] {});
    BoxCollider2D* a = Box("A", {0, 0});
    a->gameObject()->AddComponent<SceneLoader>();
    a->gameObject()->AddComponent<EnterLog>();
    Box("B", {0.5f, 0});
    Box("C", {-0.5f, 0});
    EXPECT_EQ(StepAndTake(), Log{"A<-B"});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// Enters are handed over in batches whose memory is asked for ahead; what a handler changes for
// pairs many batches later must still be seen exactly as if they were delivered one by one.
TEST_F(TriggerTest, HandlerChangesReachPairsDeliveredFarLaterInTheStep) {
    constexpr int kPairs = 80;
    std::vector<BoxCollider2D*> older, newer;
    for (int k = 0; k < kPairs; ++k) {
        older.push_back(Box("P" + std::to_string(k) + "a", {3.0f * float(k), 0}));
        newer.push_back(Box("P" + std::to_string(k) + "b", {3.0f * float(k) + 0.5f, 0}));
    }
    older[0]->GetComponent<EnterLog>()->onEnter = [&](EnterLog*, BoxCollider2D*) {
        Destroy(newer[70]->gameObject());
        older[60]->enabled = false;
        newer[50]->gameObject()->AddComponent<EnterLog>();
    };
    Log expected;
    for (int k = 0; k < kPairs; ++k) {
        if (k == 60 || k == 70) continue;
        const std::string a = "P" + std::to_string(k) + "a", b = "P" + std::to_string(k) + "b";
        expected.push_back(a + "<-" + b);
        expected.push_back(b + "<-" + a);
        if (k == 50) expected.push_back(b + "<-" + a);  // the behaviour added by the handler
    }
    EXPECT_EQ(StepAndTake(), expected);
}

TEST_F(TriggerTest, BoxMadeInsideAHandlerJoinsAtTheNextStep) {
    BoxCollider2D* a = Box("A", {0, 0});
    Box("B", {0.5f, 0});
    a->GetComponent<EnterLog>()->onEnter = [](EnterLog*, BoxCollider2D* other) {
        if (other->gameObject()->name == "B") Box("New", {0, 0.5f});
    };
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "B<-A"}));
    EXPECT_EQ(StepAndTake(), (Log{"A<-New", "New<-A", "B<-New", "New<-B"}));
}

TEST_F(TriggerTest, ScaledParentMakesTheBoxReachFurther) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform.localScale = {3, 1, 1};
    Box("A", {0, 0}, parent);
    Box("B", {1.8f, 0});
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "B<-A"}));
}

TEST_F(TriggerTest, ClearForgetsContactsSoOverlapsEnterAgain) {
    Box("A", {0, 0});
    Box("B", {0.5f, 0});
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "B<-A"}));
    Physics2D::Clear();
    EXPECT_EQ(StepAndTake(), (Log{"A<-B", "B<-A"}));
}

TEST_F(TriggerTest, BoxMadeWhereADeletedOneWasIsANewEnter) {
    BoxCollider2D* a = Box("A", {0, 0});
    Box("B", {0.5f, 0});
    // Destroyed after this step's contacts were recorded, deleted at the end of the frame.
    a->GetComponent<EnterLog>()->onEnter = [](EnterLog*, BoxCollider2D* other) {
        Destroy(other->gameObject());
    };
    EXPECT_EQ(StepAndTake(), Log{"A<-B"});
    a->GetComponent<EnterLog>()->onEnter = nullptr;
    Box("C", {0.5f, 0});
    EXPECT_EQ(StepAndTake(), (Log{"A<-C", "C<-A"}));
}

// Most boxes of a step destroyed in one frame, as when a level is torn down: none of them is heard
// of again, in steps or queries, and new boxes made in their places pair only with the survivors.
TEST_F(TriggerTest, BoxesTornDownTogetherLeaveNoTrace) {
    constexpr int kPairs = 100;
    std::vector<GameObject*> a, b;
    for (int k = 0; k < kPairs; ++k) {
        a.push_back(Box("A" + std::to_string(k), {float(k) * 3, 0})->gameObject());
        b.push_back(Box("B" + std::to_string(k), {float(k) * 3 + 0.5f, 0})->gameObject());
    }
    EXPECT_EQ(StepAndTake().size(), std::size_t(2 * kPairs));
    for (int k = 0; k < kPairs; ++k) {
        Destroy(a[k]);
        if (k % 2 == 1) Destroy(b[k]);
    }
    EXPECT_EQ(StepAndTake(), Log{});
    Log expected;
    for (int k = 0; k < kPairs; ++k) {
        const std::string n = "N" + std::to_string(k);
        EXPECT_EQ(Physics2D::OverlapPoint({float(k) * 3 - 0.4f, 0}), nullptr) << k;
        BoxCollider2D* right = Physics2D::OverlapPoint({float(k) * 3 + 0.8f, 0});
        EXPECT_EQ(right ? right->gameObject()->name : "none",
                  k % 2 == 0 ? "B" + std::to_string(k) : "none");
        Box(n, {float(k) * 3, 0});
        if (k % 2 == 0) {
            expected.push_back("B" + std::to_string(k) + "<-" + n);
            expected.push_back(n + "<-B" + std::to_string(k));
        }
    }
    EXPECT_EQ(StepAndTake(), expected);
    EXPECT_EQ(StepAndTake(), Log{});
}

// Thousands of boxes in pairs, each pair's boxes side by side but apart. Pairs close up, stay,
// part and close again in turns, and touching boxes are replaced by new ones in their place:
// every start is one enter on each side, a stay is silent, and the memory of who touches follows
// the touching pairs rather than the boxes.
TEST_F(TriggerTest, ManyPairsStartStayAndEndAcrossFrames) {
    constexpr int kPairs = 1500;
    std::vector<BoxCollider2D*> left, right;
    for (int k = 0; k < kPairs; ++k) {
        left.push_back(Box("L" + std::to_string(k), {float(k) * 3, 0}));
        right.push_back(Box("R" + std::to_string(k), {float(k) * 3 + 2, 0}));
    }
    auto place = [&](auto closed) {
        for (int k = 0; k < kPairs; ++k)
            right[k]->transform().localPosition.x = float(k) * 3 + (closed(k) ? 0.5f : 2);
    };
    auto entersOf = [&](auto pairs) {
        Log expected;
        for (int k = 0; k < kPairs; ++k) {
            if (!pairs(k)) continue;
            // The older box hears first.
            std::string l = left[k]->gameObject()->name, r = "R" + std::to_string(k);
            if (left[k]->creationOrder() > right[k]->creationOrder()) std::swap(l, r);
            expected.push_back(l + "<-" + r);
            expected.push_back(r + "<-" + l);
        }
        return expected;
    };
    auto even = [](int k) { return k % 2 == 0; };
    auto odd = [](int k) { return k % 2 == 1; };
    auto none = [](int) { return false; };
    EXPECT_EQ(StepAndTake(), Log{});

    place(even);
    ASSERT_EQ(StepAndTake(), entersOf(even)) << "even pairs start";
    ASSERT_EQ(StepAndTake(), Log{}) << "even pairs stay";
    EXPECT_LT(Physics2D::touchMemoryBytes(), std::size_t(64 * 1024))
        << "750 pairs among 3000 boxes (a bit per pair of boxes would be 560 KB)";

    place(odd);
    ASSERT_EQ(StepAndTake(), entersOf(odd)) << "even pairs end, odd pairs start";
    place(even);
    ASSERT_EQ(StepAndTake(), entersOf(even)) << "even pairs start again";

    // Every tenth touching left box is destroyed after a step and a new one made in its place
    // the next frame, before the step that finds it touching.
    auto tenth = [](int k) { return k % 10 == 0; };
    for (int k = 0; k < kPairs; k += 10) Destroy(left[k]->gameObject());
    EXPECT_EQ(StepAndTake(), Log{}) << "the destroyed boxes go at the end of the frame";
    for (int k = 0; k < kPairs; k += 10) left[k] = Box("N" + std::to_string(k), {float(k) * 3, 0});
    ASSERT_EQ(StepAndTake(), entersOf(tenth)) << "new boxes in old places are new pairs";

    place(none);
    EXPECT_EQ(StepAndTake(), Log{});
    EXPECT_EQ(StepAndTake(), Log{});
    EXPECT_LE(Physics2D::touchMemoryBytes(), std::size_t(1024)) << "it shrinks with the pairs";
}

// The memory of who touches is marked pair by pair as a step finds them, and the pairs a step
// did not find are swept out at its end. Thousands of pairs, each phase closing a random share
// of them (so the memory grows, churns, shrinks and holds long collision runs), with boxes
// switched off, and destroyed and replaced, along the way: every frame's enters must be exactly
// the pairs closed and live now that were not the frame before, in the older boxes' order.
TEST_F(TriggerTest, TouchMemoryFollowsEveryPairThroughChurn) {
    constexpr int kPairs = 2000;
    std::vector<BoxCollider2D*> left, right;
    for (int k = 0; k < kPairs; ++k) {
        left.push_back(Box("L" + std::to_string(k), {float(k) * 3, 0}));
        right.push_back(Box("R" + std::to_string(k), {float(k) * 3 + 2, 0}));
    }
    struct Phase {
        const char* name;
        int frames;
        double closedShare;  // the chance that a pair is closed in a frame
        int offEvery;        // every so many pairs has its right box switched off (0: none)
        int replaceEvery;    // every so many pairs has its left box replaced (0: none)
    };
    const Phase phases[] = {
        {"few pairs", 3, 0.02, 0, 0},     {"growing to most", 2, 0.9, 0, 0},
        {"half churning", 6, 0.5, 0, 0},  {"boxes switched off", 3, 0.6, 7, 0},
        {"boxes replaced", 3, 0.6, 0, 9}, {"shrinking", 3, 0.01, 0, 0},
        {"all at once", 2, 1.0, 0, 0},    {"none", 2, 0.0, 0, 0},
    };
    std::mt19937 rng(11);
    std::vector<bool> touching(kPairs, false);  // as the previous step saw it
    int frame = 0;
    for (const Phase& phase : phases) {
        std::bernoulli_distribution closed(phase.closedShare);
        for (int f = 0; f < phase.frames; ++f, ++frame) {
            if (phase.replaceEvery) {
                const int first = frame % phase.replaceEvery;
                for (int k = first; k < kPairs; k += phase.replaceEvery) {
                    Destroy(left[k]->gameObject());
                    touching[k] = false;
                }
                ASSERT_EQ(StepAndTake(), Log{}) << "the destroyed boxes go at the end of the frame";
                for (int k = first; k < kPairs; k += phase.replaceEvery)
                    left[k] = Box("N" + std::to_string(k), {float(k) * 3, 0});
            }
            std::vector<bool> now(kPairs);
            std::vector<std::pair<std::uint64_t, int>> starts;  // by the older box's age
            for (int k = 0; k < kPairs; ++k) {
                const bool close = closed(rng);
                right[k]->transform().localPosition.x = float(k) * 3 + (close ? 0.5f : 2);
                right[k]->enabled = !(phase.offEvery && (k + frame) % phase.offEvery == 0);
                now[k] = close && right[k]->enabled;
                if (now[k] && !touching[k])
                    starts.emplace_back(
                        std::min(left[k]->creationOrder(), right[k]->creationOrder()), k);
            }
            std::sort(starts.begin(), starts.end());
            Log expected;
            for (auto [age, k] : starts) {
                std::string older = left[k]->gameObject()->name, newer = "R" + std::to_string(k);
                if (left[k]->creationOrder() > right[k]->creationOrder()) std::swap(older, newer);
                expected.push_back(older + "<-" + newer);
                expected.push_back(newer + "<-" + older);
            }
            ASSERT_EQ(StepAndTake(), expected) << phase.name << ", frame " << frame;
            touching = now;
        }
    }
    EXPECT_LE(Physics2D::touchMemoryBytes(), std::size_t(1024)) << "no pair is left";
}

// The sweep keeps its order between steps; boxes crossing each other every frame, going out of
// play, joining half way and all jumping to the mirrored place at once (the sweep's order turned
// round, which its re-sort hands over to a full sort) must still give exactly the enters that
// comparing every pair gives.
TEST_F(TriggerTest, SweepMatchesEveryPairComparisonWhileBoxesMove) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-4, 4), vel(-0.3f, 0.3f), side(0.2f, 1.2f);
    struct Mover {
        BoxCollider2D* box;
        Vec2 velocity;
    };
    std::vector<Mover> movers;
    auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            BoxCollider2D* box = Box("M" + std::to_string(movers.size()), {pos(rng), pos(rng)});
            box->size = {side(rng), side(rng)};
            movers.push_back({box, {vel(rng), vel(rng)}});
        }
    };
    add(50);
    std::vector<std::pair<size_t, size_t>> before;
    int enters = 0;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 60) add(50);
        if (frame == 90)
            for (auto& m : movers) {
                Vec3& p = m.box->transform().localPosition;
                p = {-p.x * 0.9f, -p.y * 0.9f, p.z};
            }
        for (auto& m : movers) {
            Vec3& p = m.box->transform().localPosition;
            p += Vec3(m.velocity);
            if (std::abs(p.x) > 4) m.velocity.x = -m.velocity.x;
            if (std::abs(p.y) > 4) m.velocity.y = -m.velocity.y;
        }
        BoxCollider2D* toggled = movers[size_t(frame * 7) % movers.size()].box;
        if (frame % 5 == 3) toggled->enabled = !toggled->enabled;
        std::vector<std::pair<size_t, size_t>> now;
        Log expected;
        for (size_t i = 0; i < movers.size(); ++i)
            for (size_t j = i + 1; j < movers.size(); ++j) {
                BoxCollider2D *a = movers[i].box, *b = movers[j].box;
                if (!a->enabled || !b->enabled || !a->bounds().Overlaps(b->bounds())) continue;
                now.emplace_back(i, j);
                if (std::find(before.begin(), before.end(), now.back()) != before.end()) continue;
                expected.push_back("M" + std::to_string(i) + "<-M" + std::to_string(j));
                expected.push_back("M" + std::to_string(j) + "<-M" + std::to_string(i));
            }
        before = now;
        enters += int(expected.size());
        ASSERT_EQ(StepAndTake(), expected) << "frame " << frame;
    }
    EXPECT_GT(enters, 100) << "the scenario should exercise many enters";
}

}  // namespace
