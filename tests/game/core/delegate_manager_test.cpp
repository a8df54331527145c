/*
 * Checks the static event lists of DelegateManager by subscribing small behaviours to them and
 * raising the events through its static functions. A handler is an object plus one of its member
 * functions, and running it appends a line to the shared log g_calls. The tests compare the whole
 * log, so a wrong order, a lost call or a double call shows up. The lists and the log outlive a
 * single test, so the fixture clears them before each one.
 */
#include "game/core/delegate_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {
using game::DelegateManager;
using game::PlayerType;

std::vector<std::string> g_calls;

// Subscribes while enabled, as every listener in the game does.
class Listener : public engine::Behaviour {
  public:
    // Read when a handler runs, not when it subscribes, so Make can set it after AddComponent has
    // already enabled the component.
    std::string label = "?";
    void OnEnable() override {
        // Operators on one list and the named calls on the other, so both spellings are exercised.
        // OnDisable has to name the same object and member, or the entry stays in the list.
        DelegateManager::dlgGameState += {this, &Listener::GameState};
        DelegateManager::dlgFinishGoals.Add(this, &Listener::FinishGoals);
    }
    void OnDisable() override {
        DelegateManager::dlgGameState -= {this, &Listener::GameState};
        DelegateManager::dlgFinishGoals.Remove(this, &Listener::FinishGoals);
    }
    virtual void GameState(bool state) { g_calls.push_back(label + (state ? ".win" : ".lose")); }
    void FinishGoals(bool) { g_calls.push_back(label + ".finish"); }
};

// Inherits OnEnable, which registers &Listener::GameState. A pointer to a virtual member
// dispatches at the call, so the override still runs and logs "boy.LOUD".
class LoudListener : public Listener {
  public:
    void GameState(bool state) override { g_calls.push_back(label + ".LOUD"); }
};

// A chapter variant: joins through its own type, leaves through the base's OnDisable.
class VariantListener : public Listener {
  public:
    // Here `this` is a VariantListener*, while the inherited OnDisable removes with a Listener*.
    // The two must compare equal for the removal to find the entry.
    void OnEnable() override {
        DelegateManager::dlgGameState += {this, &VariantListener::GameState};
        DelegateManager::dlgFinishGoals.Add(this, &VariantListener::FinishGoals);
    }
    void GameState(bool state) override { g_calls.push_back(label + (state ? ".won" : ".lost")); }
};

// The behaviour is not its first base, so its pointer and the listener's differ in address.
struct Tally {
    int seen = 0;
};
class MixedListener : public Tally, public Listener {
  public:
    // Mixes the forms: GameState is named through the base and FinishGoals through this class,
    // both with a MixedListener* as the object. Removal again comes from the inherited OnDisable
    // with a Listener*.
    void OnEnable() override {
        DelegateManager::dlgGameState += {this, &Listener::GameState};
        DelegateManager::dlgFinishGoals.Add(this, &MixedListener::FinishGoals);
    }
};

// Acts on other subscribers from inside a raise.
class Meddler : public engine::Behaviour {
  public:
    engine::Behaviour* victim = nullptr;
    engine::GameObject* toDisable = nullptr;
    bool addLate = false;
    void OnEnable() override { DelegateManager::dlgGameState.Add(this, &Meddler::Meddle); }
    void OnDisable() override { DelegateManager::dlgGameState.Remove(this, &Meddler::Meddle); }
    // Logs before it acts, so "meddler" comes ahead of anything its changes cause.
    void Meddle(bool) {
        g_calls.push_back("meddler");
        if (toDisable) toDisable->SetActive(false);
        // OnDisable takes out Meddle only, so a Late entry stays until the fixture clears the
        // lists.
        if (addLate) DelegateManager::dlgGameState.Add(this, &Meddler::Late);
    }
    void Late(bool) { g_calls.push_back("late"); }
};

// Never subscribes by itself. Tests add its methods by hand, and an entry stays until it is
// removed or the lists are cleared.
class Recorder : public engine::Behaviour {
  public:
    void Int(int id) { g_calls.push_back("int " + std::to_string(id)); }
    void Buy(PlayerType player, int id) {
        g_calls.push_back("buy " + std::to_string(int(player)) + " " + std::to_string(id));
    }
    void Build(int chap, int item, int order) {
        g_calls.push_back("build " + std::to_string(chap) + " " + std::to_string(item) + " " +
                          std::to_string(order));
    }
    void Bool(bool state) { g_calls.push_back(std::string("bool ") + (state ? "1" : "0")); }
    // Ignores the amount and logs the object's name, which tells two Recorders on one list apart.
    void Named(int) { g_calls.push_back(gameObject()->name); }
};

class DelegateManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        DelegateManager::Clear();
        engine::ResetAssertCount();
    }
    // Runs before the fixture's members are destroyed, so no list still holds handlers when the
    // runtime goes.
    void TearDown() override { DelegateManager::Clear(); }

    template <class T>
    T* Make(const std::string& label) {
        auto* obj = engine::GameObject::Create(label);
        auto* b = obj->AddComponent<T>();
        // Only Listener and its subclasses have a label. With a plain `if` the assignment would
        // not compile for Meddler or Recorder.
        if constexpr (std::is_base_of_v<Listener, T>) b->label = label;
        return b;
    }

    // Declared before the runtime, which is constructed from it. Members are destroyed in reverse
    // order, so the platform outlives the runtime.
    engine::Platform platform;
    engine::Runtime runtime{platform};
};

TEST_F(DelegateManagerTest, RaiseCallsSubscribersInTheOrderTheyWereEnabled) {
    Make<Listener>("manager");
    Make<Listener>("girl");
    Make<LoudListener>("boy");
    DelegateManager::CallGameState(true);
    DelegateManager::CallDlgFinishGoals(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"manager.win", "girl.win", "boy.LOUD",
                                                 "manager.finish", "girl.finish", "boy.finish"}));
}

TEST_F(DelegateManagerTest, RaiseWithoutSubscribersReturnsAndTheCallerGoesOn) {
    DelegateManager::CallDlgBrushItem(100);
    DelegateManager::CallChapterBuilding(1, 2, 3);
    DelegateManager::OnStateMusicInvoke(true);
    // Being the only entry in the log, it shows that the three raises on empty lists called
    // nothing and returned.
    g_calls.push_back("popup closed");
    EXPECT_EQ(g_calls, std::vector<std::string>{"popup closed"});
}

TEST_F(DelegateManagerTest, DisableAndEnableAgainDeliversOnce) {
    Listener* girl = Make<Listener>("girl");
    girl->gameObject()->SetActive(false);
    DelegateManager::CallGameState(false);
    EXPECT_TRUE(g_calls.empty());
    girl->gameObject()->SetActive(true);
    // The first round switched the whole object off and on, this one only the component. Both must
    // run OnDisable and OnEnable.
    girl->SetEnabled(false);
    girl->SetEnabled(true);
    DelegateManager::CallGameState(false);
    DelegateManager::CallDlgFinishGoals(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"girl.lose", "girl.finish"}));
    // Three enables and two disables leave 1 - 1 + 1 - 1 + 1 = 1 entry.
    EXPECT_EQ(DelegateManager::dlgGameState.Count(), 1u);
}

TEST_F(DelegateManagerTest, DisablingASubscriberDuringARaiseTakesEffectFromTheNextRaise) {
    auto* meddler = Make<Meddler>("meddler");
    // Must be made after the meddler. If girl came first, she would have been called before being
    // disabled and the test would prove nothing.
    Listener* girl = Make<Listener>("girl");
    meddler->toDisable = girl->gameObject();
    DelegateManager::CallGameState(true);
    // girl is already disabled here but is still called: a raise works through the handlers that
    // were subscribed when it began.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"meddler", "girl.win"}));
    g_calls.clear();
    DelegateManager::CallGameState(true);
    EXPECT_EQ(g_calls, std::vector<std::string>{"meddler"});
}

TEST_F(DelegateManagerTest, HandlerAddedDuringARaiseWaitsForTheNextRaise) {
    auto* meddler = Make<Meddler>("meddler");
    meddler->addLate = true;
    DelegateManager::CallGameState(true);
    EXPECT_EQ(g_calls, std::vector<std::string>{"meddler"});
    // Keeps the second raise from adding another Late. The one added by the first raise is still
    // subscribed and runs after Meddle.
    meddler->addLate = false;
    g_calls.clear();
    DelegateManager::CallGameState(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"meddler", "late"}));
}

TEST_F(DelegateManagerTest, RemoveTakesTheLastMatchingEntryOnly) {
    auto* a = Make<Recorder>("a");
    auto* b = Make<Recorder>("b");
    auto& gold = DelegateManager::dlgUpdateGold;
    gold += {a, &Recorder::Named};
    gold += {b, &Recorder::Named};
    gold += {a, &Recorder::Named};  // added twice: called twice
    DelegateManager::CallDlgUpdateGold(-50);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a"}));
    g_calls.clear();
    // The list a, b, a becomes a, b. Taking out the first match instead would leave b, a.
    gold -= {a, &Recorder::Named};
    gold.Remove(b, &Recorder::Int);  // not subscribed with that method: unchanged
    DelegateManager::CallDlgUpdateGold(-50);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));
}

// The same object and member are one handler whatever pointer type added or removes it.
TEST_F(DelegateManagerTest, HandlerAddedThroughADerivedPointerIsRemovedThroughItsBase) {
    Listener* variant = Make<VariantListener>("variant");
    Listener* mixed = Make<MixedListener>("mixed");
    DelegateManager::CallGameState(true);
    DelegateManager::CallDlgFinishGoals(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"variant.won", "mixed.win", "variant.finish",
                                                 "mixed.finish"}));
    variant->gameObject()->SetActive(false);
    mixed->gameObject()->SetActive(false);
    // Zero only if every removal matched its entry despite the different pointer types.
    EXPECT_EQ(DelegateManager::dlgGameState.Count(), 0u);
    EXPECT_EQ(DelegateManager::dlgFinishGoals.Count(), 0u);
    g_calls.clear();
    DelegateManager::CallGameState(false);
    DelegateManager::CallDlgFinishGoals(true);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DelegateManagerTest, SameObjectWithAnotherMethodIsAnotherHandler) {
    auto* r = Make<Recorder>("r");
    DelegateManager::dlgCanMove.Add(r, &Recorder::Bool);
    DelegateManager::dlgShowHammer.Add(r, &Recorder::Bool);
    DelegateManager::dlgGameState.Add(r, &Recorder::Bool);
    // The same object and method sit on three lists. Removing them from this one must leave the
    // other two alone, so only the CanMove and ShowHammer raises are logged.
    DelegateManager::dlgGameState.Remove(r, &Recorder::Bool);
    DelegateManager::CallCanMove(true);
    DelegateManager::CallGameState(true);
    DelegateManager::CallDlgShowHammer(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"bool 1", "bool 0"}));
}

TEST_F(DelegateManagerTest, EveryEventCarriesItsPayloadToItsOwnList) {
    auto* r = Make<Recorder>("r");
    DelegateManager::dlgBoolState.Add(r, &Recorder::Bool);
    DelegateManager::dlgpickPieces.Add(r, &Recorder::Int);
    DelegateManager::dlgBrushItem.Add(r, &Recorder::Int);
    DelegateManager::dlgUpdateGoldNoEffect.Add(r, &Recorder::Int);
    DelegateManager::dlgUnlockChapter.Add(r, &Recorder::Int);
    DelegateManager::dlgBtnXSelectBuilding.Add(r, &Recorder::Int);
    DelegateManager::dlgHammerScale.Add(r, &Recorder::Int);
    DelegateManager::dlgBuyPlayer.Add(r, &Recorder::Buy);
    DelegateManager::OnStateMusic.Add(r, &Recorder::Bool);
    DelegateManager::dlgChapterBuidling.Add(r, &Recorder::Build);
    // Raised in the order of the expected log. The int payloads all differ, so a dropped or
    // altered value is visible, and the 0 shows that zero is delivered like other values.
    DelegateManager::CallDlgBoolState(false);
    DelegateManager::CallDlgPickPieces(3);
    DelegateManager::CallDlgBrushItem(7);
    DelegateManager::CallDlgUpdateGoldNoEffect(1500);
    DelegateManager::CallDlgUnlockChapter(0);
    DelegateManager::CallDlgBtnXSelectBuilding(9);
    DelegateManager::CallDlgHammerScale(4);
    DelegateManager::CallBuyPlayer(PlayerType::Girl, 2);
    DelegateManager::OnStateMusicInvoke(true);
    DelegateManager::CallChapterBuilding(1, 4, 0);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"bool 0", "int 3", "int 7", "int 1500", "int 0", "int 9",
                                        "int 4", "buy 1 2", "bool 1", "build 1 4 0"}));
}

// A subscriber that never left: its handler is skipped, and the mistake is reported.
TEST_F(DelegateManagerTest, HandlerOfADestroyedObjectIsSkipped) {
    auto* forgetful = Make<Recorder>("forgetful");
    auto* kept = Make<Recorder>("kept");
    DelegateManager::dlgHammerScale.Add(forgetful, &Recorder::Int);
    DelegateManager::dlgHammerScale.Add(kept, &Recorder::Int);
    // Recorder has no OnDisable that unsubscribes, so its entry remains in the list after the
    // object is gone.
    engine::Destroy(forgetful->gameObject());
    // Runs one frame so that the destruction is complete before the raise.
    runtime.Step(1.0 / 60);
    DelegateManager::CallDlgHammerScale(1);
    EXPECT_EQ(g_calls, std::vector<std::string>{"int 1"});
    // One dead handler, one assert, counted from the reset in SetUp.
    EXPECT_EQ(engine::AssertCount(), 1);
}

}  // namespace
