// The out-of-gold popup in a booted game, over a screen with the gold counter: its message, its
// free gold for a rewarded advert and its shop button.
#include "game/economy/popup_out_of_gold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_look.h"
#include "game/core/popup_manager.h"
#include "game/economy/button_gold.h"
#include "game/economy/wallet.h"
#include "tests/support/harness.h"

namespace {

using game::PopupManager;
using game::PopupOutOfGold;
using game::PopupType;

// Boots a game from a prepared save, puts the gold counter on a screen and opens the popup for a
// purchase the player cannot afford. Results are read from the live data, the saved text and the
// recorded analytics events.
class OutOfGoldTest : public ::testing::Test {
  protected:
    // The shop test registers this path through a static call, so it is removed after each test to
    // keep its builder out of later ones. This also runs for tests that never registered it.
    void TearDown() override { engine::Resources::Unregister("Popups/PopupShop"); }

    // A player at `level` with `gold`, on a screen with the counter, trying to buy for `cost`.
    void Open(int level, float gold, int cost) {
        game::PlayerData data;
        data.level = level;
        data.gold = gold;
        // The save has to be written before Boot, which is when the game picks up the player's
        // level and gold.
        h.settings.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(data));
        ASSERT_TRUE(h.Boot()) << h.error();
        h.RunFrames(1);
        engine::GameObject* canvas = engine::GameObject::Create("Screen");
        canvas->AddComponent<engine::Canvas>();
        // The counter must exist before the advert pays out, since the coin effect aims at its
        // icon.
        counter = engine::Instantiate(engine::Resources::Load("UI/ButtonGold"), canvas)
                      ->GetComponent<game::ButtonGold>();
        h.RunFrames(1);
        // The cost must be above the gold, as with 140 against 100. A failed ASSERT in this helper
        // returns from Open only, not from the calling test.
        ASSERT_FALSE(game::Wallet::CanAfford(cost));
        popup = PopupOutOfGold::Open(cost);
        ASSERT_NE(popup, nullptr);
        obj = popup->gameObject();
        h.RunFrames(1);
    }
    // Fires the button's click handler directly, without a simulated touch. The check that it is
    // active keeps a test from pressing a button the player could not see.
    void Press(const std::string& path) {
        engine::GameObject* button = obj->Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->activeInHierarchy()) << path;
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Lists the action numbers of reward_building_gold events in the order they were logged; an
    // event without an action is left out.
    std::vector<std::int64_t> Actions() const {
        std::vector<std::int64_t> out;
        for (const auto& e : h.fakes.analytics->events)
            if (e.name == "reward_building_gold")
                if (auto act = e.Int("action")) out.push_back(*act);
        return out;
    }
    std::size_t Logged(const std::string& name) const { return h.fakes.analytics->Count(name); }
    // Parses the stored text instead of reading the live player data, so it shows what a restart
    // would load.
    float SavedGold() const {
        game::PlayerData saved;
        game::FromJson(h.settings.GetString(game::PlayerPrefManager::PlayerData), saved);
        return saved.gold;
    }
    // The manager's count of open popups: 1 with this popup alone, 2 with the shop as well, 0 once
    // everything is closed.
    int OpenPopups() const { return PopupManager::Instance->statePP; }

    testsupport::Harness h;
    game::ButtonGold* counter = nullptr;
    engine::GameObject* obj = nullptr;
    PopupOutOfGold* popup = nullptr;
};

TEST_F(OutOfGoldTest, TheAdvertCreditsThreeHundredOnceAndClosesThePopupTwoSecondsLater) {
    Open(1, 100, 140);
    // The message gives the shortfall, not the price: 140 - 100 = 40.
    EXPECT_EQ(popup->txtGold->text, "You are missing 40 gold");
    EXPECT_EQ(Actions(), (std::vector<std::int64_t>{1}));

    h.fakes.ads->ready = true;
    Press("Panel/ButtonVideo");
    EXPECT_EQ(h.fakes.ads->shows, 1);
    EXPECT_EQ(Logged("reward_outofgold_click"), 1u);
    EXPECT_EQ(Actions(), (std::vector<std::int64_t>{1, 2, 3}));
    h.fakes.ads->ReportRewardReceived();
    h.RunFrames(2);  // the report, then the completion at that frame's end
    // 100 + 300 = 400, in the live data and in the save alike, while the popup is still open. The
    // payout does not wait for the closing delay.
    EXPECT_EQ(game::DataManager::Instance->playerData.gold, 400);
    EXPECT_EQ(SavedGold(), 400);
    EXPECT_EQ(Logged("reward_outofgold_done"), 1u);
    EXPECT_EQ(Actions(), (std::vector<std::int64_t>{1, 2, 3, 4}));
    // The close button is hidden while the coins play, leaving the popup to close by itself.
    EXPECT_FALSE(popup->btnX->activeSelf());
    ASSERT_TRUE(popup->effect->activeSelf());
    auto* coins = popup->effect->children().front()->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(coins->isPlaying());
    EXPECT_EQ(coins->target.Get(), counter->iconGold);

    // 2 s after the reward (120 frames on from the frame it came in) the popup closes; the
    // counter counts the 300 up without its own effect (the coins are the effect).
    h.RunFor(2 - testsupport::Harness::kFrame);
    // Checked one frame before the two seconds are up and again one frame later, which pins the
    // delay to a single frame.
    EXPECT_EQ(OpenPopups(), 1);
    h.RunFrames(1);
    EXPECT_EQ(OpenPopups(), 0);
    // Closing puts the button and the effect back to their starting state, because the next
    // opening uses this same object again.
    EXPECT_TRUE(popup->btnX->activeSelf());
    EXPECT_FALSE(popup->effect->activeSelf());
    h.RunFor(1);
    EXPECT_EQ(counter->txtGold->text, "400");
    EXPECT_FALSE(counter->effect->activeSelf());

    // The advert closing afterwards pays nothing more.
    h.fakes.ads->ReportClosed();
    h.RunFor(1);
    EXPECT_EQ(SavedGold(), 400);

    // Opened again it starts like the first time, with its close button.
    PopupManager::Instance->SpawnPopup(PopupType::PopupOutOfGold);
    h.RunFrames(1);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_TRUE(popup->btnX->activeSelf());
    // Spawning the popup again adds no further action 1 to the list.
    EXPECT_EQ(Actions(), (std::vector<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(OutOfGoldTest, WithNoAdvertReadyOnlyTheFailureIsLogged) {
    Open(1, 100, 140);
    Press("Panel/ButtonVideo");
    EXPECT_EQ(Logged("reward_outofgold_fail"), 1u);
    // Waits longer than the two-second closing delay, so a payout or closing started by mistake
    // would have shown by now.
    h.RunFor(3);
    EXPECT_EQ(SavedGold(), 100);
    EXPECT_EQ(OpenPopups(), 1);
    EXPECT_TRUE(popup->btnX->activeSelf());
    // Action 2 is logged by the press itself; 3 is missing because no advert was shown.
    EXPECT_EQ(Actions(), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(OutOfGoldTest, TheCloseButtonClosesIt) {
    Open(1, 0, 60);
    EXPECT_EQ(popup->txtGold->text, "You are missing 60 gold");
    Press("Panel/ButtonClose");
    // No frame is run after the press, so the popup has to leave the count at once.
    EXPECT_EQ(OpenPopups(), 0);
}

struct ShopCase {
    int level;
    bool opens;
};

class OutOfGoldShopTest : public OutOfGoldTest, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(OutOfGoldShopTest, TheShopButtonLeadsToTheShopFromLevelEight) {
    // Stands in a bare popup frame for the shop, so the test depends only on whether a shop popup
    // opens and not on its contents.
    engine::Resources::Register("Popups/PopupShop", [](engine::GameObject* parent) {
        return game::BuildPopupFrame(parent, "PopupShop", "Shop").popup;
    });
    Open(GetParam().level, 10, 140);
    // Before level 8 the button is shown locked, and a press does nothing.
    EXPECT_EQ(popup->btnShop->activeSelf(), GetParam().opens);
    EXPECT_EQ(popup->btnShopLocked->activeSelf(), !GetParam().opens);
    // Called directly because Press refuses an inactive button. It also shows that the level check
    // sits in the method and not just in which button is visible.
    popup->PopupShop();
    h.RunFrames(1);
    EXPECT_EQ(PopupManager::Instance->FindPopup(PopupType::PopupShop) != nullptr, GetParam().opens);
    // The shop opens on top: the out-of-gold popup stays open beneath it, which makes two.
    EXPECT_EQ(OpenPopups(), GetParam().opens ? 2 : 1);
}

// Levels 7 and 8 are the two sides of the limit.
INSTANTIATE_TEST_SUITE_P(Levels, OutOfGoldShopTest,
                         ::testing::Values(ShopCase{7, false}, ShopCase{8, true}),
                         [](const auto& info) {
                             return "level" + std::to_string(info.param.level);
                         });

}  // namespace
