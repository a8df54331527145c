/*
 * Checks how popups are made from templates, opened, closed, counted and drawn, in simulated time.
 * A request to the manager creates a popup once and afterwards reuses the listed object; PopupInit
 * holds the panel and shade that are animated, and its ExitDialog starts the close. The tests
 * compare statePP with the number of open popups, which changes at the moment of the request and
 * not when an animation ends. A second, parameterised fixture covers the connectivity watch, where
 * the preference and the network state must be set before the manager is made.
 */
#include "game/core/popup_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_init.h"
#include "game/core/popup_look.h"
#include "tests/game/core/core_fixture.h"

namespace {
using engine::GameObject;
using game::PopupInit;
using game::PopupManager;
using game::PopupType;

// A popup's own behaviour: what it was told survives a close, its enable handler reruns.
class ShopProbe : public engine::Behaviour {
  public:
    int awakes = 0;
    int enables = 0;
    int chosen = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

class PopupManagerTest : public coretest::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The internet notice stays out of these cases unless a case asks for it.
        store.SetInt(game::PlayerPrefManager::InternetOn, 1);
        // The manager finds this template under the type's name and renames what it returns: the
        // frame is built as "Template", yet the popup ends up as "PopupShop".
        engine::Resources::Register("Popups/PopupShop", [](GameObject* parent) {
            game::PopupParts parts = game::BuildPopupFrame(parent, "Template", "Shop");
            parts.popup->AddComponent<ShopProbe>();
            return parts.popup;
        });
        manager = PopupManager::Create();
        Frames(1);
    }
    void TearDown() override {
        // Register is a static call whose entry does not belong to this fixture, so it is taken
        // out again to keep it from later tests.
        engine::Resources::Unregister("Popups/PopupShop");
        CoreTest::TearDown();
    }

    static PopupInit* Init(GameObject* popup) { return popup->GetComponent<PopupInit>(); }
    static float PanelAlpha(GameObject* popup) {
        return Init(popup)->root->GetComponent<engine::CanvasGroup>()->alpha;
    }
    static float ShadeAlpha(GameObject* popup) {
        return Init(popup)->shadown->GetComponent<engine::CanvasGroup>()->alpha;
    }
    static float PanelScale(GameObject* popup) { return Init(popup)->root->transform.localScale.x; }
    static void ExpectFullyOpen(GameObject* popup) {
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_FLOAT_EQ(PanelScale(popup), 1);
        EXPECT_FLOAT_EQ(PanelAlpha(popup), 1);
        EXPECT_FLOAT_EQ(ShadeAlpha(popup), 1);
    }

    PopupManager* manager = nullptr;
};

TEST_F(PopupManagerTest, FirstRequestMakesThePopupFromItsTemplateAndOpensIt) {
    GameObject* popup = manager->SpawnPopupResult(PopupType::PopupShop);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name, "PopupShop");
    EXPECT_EQ(popup->parent(), manager->gameObject());
    EXPECT_EQ(manager->statePP, 1);
    ASSERT_EQ(manager->ListPopup.size(), 1u);
    EXPECT_EQ(manager->FindPopup(PopupType::PopupShop), popup);
    // It starts from the small, see-through pose and settles open in 0.3 s.
    Frames(1);
    EXPECT_LT(PanelAlpha(popup), 1);
    Seconds(PopupInit::kOpenSeconds);
    ExpectFullyOpen(popup);
}

TEST_F(PopupManagerTest, ASecondRequestReopensTheSamePopupAndCountsItOnce) {
    GameObject* first = manager->SpawnPopupResult(PopupType::PopupShop);
    first->GetComponent<ShopProbe>()->chosen = 7;
    Frames(2);
    manager->SpawnPopup(PopupType::PopupShop);  // while still open: replayed, counted once
    EXPECT_EQ(manager->statePP, 1);
    EXPECT_EQ(manager->ListPopup.size(), 1u);
    EXPECT_LT(PanelAlpha(first), 1);  // the opening starts over
    Seconds(PopupInit::kOpenSeconds);
    ExpectFullyOpen(first);

    Init(first)->ExitDialog();  // one close shuts it
    EXPECT_EQ(manager->statePP, 0);
    // Two requests were made but the count rose once, so a second ExitDialog has nothing left to
    // take off and must not bring it to -1.
    Init(first)->ExitDialog();
    EXPECT_EQ(manager->statePP, 0);
    Seconds(PopupInit::kCloseSeconds);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(manager->ListPopup.size(), 1u);

    GameObject* again = manager->SpawnPopupResult(PopupType::PopupShop);
    EXPECT_EQ(again, first);
    auto* probe = again->GetComponent<ShopProbe>();
    EXPECT_EQ(probe->chosen, 7);
    // The object is woken once, when it is made, and enabled for each of its two openings: the
    // first and the one after the close. The replay while open adds none.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(manager->ListPopup.size(), 1u);
}

TEST_F(PopupManagerTest, CountFollowsOpensAndClosesAndNeverGoesNegative) {
    GameObject* shop = manager->SpawnPopupResult(PopupType::PopupShop);
    GameObject* lose = manager->SpawnPopupResult(PopupType::PopupLose);
    EXPECT_EQ(manager->statePP, 2);

    // The count goes 2, 1, 1 here and later 1, 0, 0. A repeated close must be recognised for its
    // own popup, since taking one off blindly would drop the other's share.
    Init(shop)->ExitDialog();
    EXPECT_EQ(manager->statePP, 1);  // at once, not when the animation ends
    // A second tap on a closing popup's close button leaves the other popup counted.
    Init(shop)->ExitDialog();
    EXPECT_EQ(manager->statePP, 1);
    Seconds(PopupInit::kCloseSeconds);
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_TRUE(lose->activeSelf());

    Init(lose)->ExitDialog();
    Init(lose)->ExitDialog();
    EXPECT_EQ(manager->statePP, 0);
    Init(shop)->ExitDialog();
    EXPECT_EQ(manager->statePP, 0);
    Seconds(0.5);
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_EQ(manager->ListPopup.size(), 2u);
}

TEST_F(PopupManagerTest, OpensAndClosesWhileTheGameIsPaused) {
    // Scaled time stands still at 0, so reaching the open and closed poses shows that the
    // animation runs on time that ignores timeScale.
    engine::Time::timeScale = 0;
    GameObject* popup = manager->SpawnPopupResult(PopupType::PopupVictory);
    Seconds(PopupInit::kOpenSeconds);
    ExpectFullyOpen(popup);
    Init(popup)->ExitDialog();
    Seconds(PopupInit::kCloseSeconds);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FLOAT_EQ(PanelScale(popup), PopupInit::kClosedScale);
    EXPECT_FLOAT_EQ(PanelAlpha(popup), 0);
}

TEST_F(PopupManagerTest, ReopenedWhileClosingItStaysOpen) {
    GameObject* popup = manager->SpawnPopupResult(PopupType::PopupShop);
    Seconds(PopupInit::kOpenSeconds);
    Init(popup)->ExitDialog();
    Frames(3);
    manager->SpawnPopup(PopupType::PopupShop);
    // A full second outlasts the rest of the interrupted close, so a close that was not cancelled
    // would have deactivated the popup by now.
    Seconds(1);
    ExpectFullyOpen(popup);
    EXPECT_EQ(manager->statePP, 1);
}

// Closing counts as closed: opened again before it has gone, it is a new opening, and its
// per-opening set-up runs (a popup that logs its opening logs it again). An open popup asked for
// again only replays its animation and is not counted twice.
TEST_F(PopupManagerTest, ReopenedWhileClosingRunsItsOpeningSetUpAgain) {
    GameObject* popup = manager->SpawnPopupResult(PopupType::PopupShop);
    auto* probe = popup->GetComponent<ShopProbe>();
    Seconds(PopupInit::kOpenSeconds);
    Init(popup)->ExitDialog();
    Frames(3);
    ASSERT_TRUE(popup->activeSelf()) << "still closing";
    manager->SpawnPopup(PopupType::PopupShop);
    // The popup was still active when asked for again, so activating it would not rerun the enable
    // handler by itself; the request has to bring that about, without a new Awake.
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(manager->statePP, 1);

    manager->SpawnPopup(PopupType::PopupShop);
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(manager->statePP, 1);
    Seconds(1);
    ExpectFullyOpen(popup);
    Init(popup)->ExitDialog();
    EXPECT_EQ(manager->statePP, 0);
}

TEST_F(PopupManagerTest, DrawnInOrderOfFirstCreationEvenWhenReopened) {
    GameObject* shop = manager->SpawnPopupResult(PopupType::PopupShop);
    GameObject* lose = manager->SpawnPopupResult(PopupType::PopupLose);
    Init(shop)->ExitDialog();
    // The wait lets the close finish, so the shop is reopened from inactive. If reopening moved it
    // behind its siblings in the order, it would be drawn over the lose popup.
    Seconds(0.5);
    manager->SpawnPopup(PopupType::PopupShop);
    Seconds(0.5);

    // Back to front: every graphic of the shop before any of the lose popup.
    int lastShop = -1, firstLose = -1, i = 0;
    // i is the drawing position, and climbing the parents tells which popup owns a graphic. With
    // the shop at 0 to 4 and the lose popup from 5, lastShop ends at 4 and firstLose stays at 5.
    for (const engine::CanvasGraphic& g : engine::CollectCanvasGraphics()) {
        for (GameObject* o = g.graphic->gameObject(); o; o = o->parent()) {
            if (o == shop) lastShop = i;
            if (o == lose && firstLose < 0) firstLose = i;
        }
        ++i;
    }
    // Still -1 means that no graphic was found; a lastShop of -1 would satisfy the final
    // comparison without the shop having been drawn.
    ASSERT_GE(lastShop, 0);
    ASSERT_GE(firstLose, 0);
    EXPECT_LT(lastShop, firstLose);
}

TEST_F(PopupManagerTest, MissingTemplateOpensNothingAndListsNothing) {
    EXPECT_EQ(manager->SpawnPopupResult(PopupType::PopupRate), nullptr);
    manager->SpawnPopup(PopupType::None);
    EXPECT_TRUE(manager->ListPopup.empty());
    EXPECT_EQ(manager->statePP, 0);
}

TEST_F(PopupManagerTest, FindNeitherOpensNorCreates) {
    EXPECT_EQ(manager->FindPopup(PopupType::PopupShop), nullptr);
    EXPECT_TRUE(manager->ListPopup.empty());
    GameObject* popup = manager->SpawnPopupResult(PopupType::PopupShop);
    Init(popup)->ExitDialog();
    Seconds(0.5);
    // A closed popup stays listed and is still found, so a result other than null does not mean
    // that it is open.
    EXPECT_EQ(manager->FindPopup(PopupType::PopupShop), popup);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(manager->statePP, 0);
}

TEST_F(PopupManagerTest, ANewScenesManagerStartsEmptyAndTakesOver) {
    manager->SpawnPopup(PopupType::PopupShop);
    // The old manager's memory may well hold the new one, so they are told apart by their order.
    const std::uint64_t oldManager = manager->creationOrder();
    runtime->RegisterScene("Next", [] { PopupManager::Create(); });
    // The load does away with the old manager, so `manager` must not be followed after this; its
    // creation order was copied out beforehand.
    runtime->LoadSceneNow("Next");
    ASSERT_NE(PopupManager::Instance, nullptr);
    EXPECT_NE(PopupManager::Instance->creationOrder(), oldManager);
    EXPECT_TRUE(PopupManager::Instance->ListPopup.empty());
    EXPECT_EQ(PopupManager::Instance->statePP, 0);
}

// The connectivity watch, per scene load.
struct WatchCase {
    const char* name;
    int internetOn;  // -1: never written
    bool onlineAtStart;
    int noticesAfterDrop;  // notices made once the network goes away
};

// Makes no manager in a SetUp of its own, because the watch depends on a preference and a network
// state that differ by case and must be set first.
class ConnectivityWatchTest : public coretest::CoreTest,
                              public ::testing::WithParamInterface<WatchCase> {};

TEST_P(ConnectivityWatchTest, ShowsTheNoticeOnceWhenTheNetworkGoes) {
    const WatchCase& c = GetParam();
    if (c.internetOn >= 0) store.SetInt(game::PlayerPrefManager::InternetOn, c.internetOn);
    device.SetNetworkReachable(c.onlineAtStart);
    PopupManager* manager = PopupManager::Create();
    auto notices = [&] { return int(manager->ListPopup.size()); };
    Seconds(1);
    // Started offline, the notice may already be there after this second, so the zero check
    // applies to online starts. The watching cases all end with one notice after the drop.
    if (c.onlineAtStart) {
        EXPECT_EQ(notices(), 0);
    }

    device.SetNetworkReachable(false);
    Frames(1);  // the watch looks every frame
    ASSERT_EQ(notices(), c.noticesAfterDrop);
    if (notices() == 0) return;
    GameObject* notice = manager->FindPopup(PopupType::PopupInternet);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(manager->statePP, 1);

    // The watch has ended: closing the notice and dropping again opens nothing more.
    notice->GetComponent<PopupInit>()->ExitDialog();
    device.SetNetworkReachable(true);
    Seconds(1);
    device.SetNetworkReachable(false);
    Seconds(1);
    // A reopened notice would reuse the same object and leave the list at one entry, so the check
    // is on its active state and the count.
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(manager->statePP, 0);
}

// An absent preference and 0 leave the watch on, while 1 and 3 switch it off, so what counts is
// whether the value is zero.
INSTANTIATE_TEST_SUITE_P(Settings, ConnectivityWatchTest,
                         ::testing::Values(WatchCase{"never_written_watches", -1, true, 1},
                                           WatchCase{"zero_watches", 0, true, 1},
                                           WatchCase{"offline_from_the_start", 0, false, 1},
                                           WatchCase{"one_switches_it_off", 1, true, 0},
                                           WatchCase{"other_values_switch_it_off", 3, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
