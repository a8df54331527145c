// Skins, brushes and stickers on the real menu's collection page, and the brush's line look.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/delegate_manager.h"
#include "game/economy/brush_item.h"
#include "game/economy/item_skin.h"
#include "game/economy/line_item.h"
#include "game/economy/popup_claim_skin.h"
#include "game/economy/popup_claim_sticker.h"
#include "game/economy/popup_out_of_gold.h"
#include "game/home/tab_left.h"
#include "tests/game/economy/rewards_fixture.h"

namespace {

using economytest::RewardsTest;
using game::PopupType;

class CosmeticsTest : public RewardsTest {
  protected:
    // The brushes go into the live player data after the first open, and the menu is opened again
    // so that the page is built with them. Only then is the collection tapped.
    void OpenCollection(int level, float gold, std::vector<int> brushes = {}) {
        OpenMenu({.level = level, .gold = gold});
        Data().playerData.brushesId = std::move(brushes);
        Reopen();
        h.RunFor(1);
        Tap(kIconCollection);
        h.RunFrames(2);
    }
    // Leaves out children already marked for destruction, which can still be listed under their
    // parent. Without this, old cards would shift the indexes, and the tests rely on card i
    // standing for item i.
    template <class T>
    static std::vector<T*> CardsUnder(engine::GameObject* root) {
        std::vector<T*> out;
        for (engine::GameObject* child : root->children())
            if (!child->destroyRequested()) out.push_back(child->GetComponent<T>());
        return out;
    }
    std::vector<game::ItemSkin*> Skins() {
        return CardsUnder<game::ItemSkin>(game::TabLeft::Instance->rootSkin);
    }
    // The brush cards hang under the root named for stickers.
    std::vector<game::BrushItem*> Brushes() {
        return CardsUnder<game::BrushItem>(game::TabLeft::Instance->rootSticker);
    }
    // Calls the click handler directly instead of going through the pointer, so a card's button
    // can be pressed even while a popup lies over it. The object must carry a Button.
    static void Press(engine::GameObject* button) {
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Writes one letter per card, in card order. The first active mark wins, with the lock tested
    // before the others; 'B' is what remains when none is active, not a check of the buy button
    // itself.
    static std::string Marks(const std::vector<game::ItemSkin*>& skins) {
        std::string s;  // L locked, B for sale, U use button, D in use
        for (auto* k : skins)
            s += k->playerLock->activeSelf() ? 'L'
                 : k->buyDone->activeSelf()  ? 'D'
                 : k->btnUse->activeSelf()   ? 'U'
                                             : 'B';
        return s;
    }
};

// Traces the marks through a purchase. At level 11 skins 1 and 2 are for sale and skin 3 waits for
// level 15. Buying skin 2 leaves 620 - 500 = 120 gold and puts it in use, so the default falls
// back to 'U'.
TEST_F(CosmeticsTest, SkinsUnlockByLevelAndBuyingOneMovesTheInUseMark) {
    OpenCollection(11, 620);  // not a skin-offer level, so nothing covers the tabs
    std::vector<game::ItemSkin*> skins = Skins();
    ASSERT_EQ(skins.size(), 7u);
    EXPECT_EQ(Marks(skins), "DBBLLLL");
    EXPECT_EQ(skins[3]->txtLevelLock->text, "Unlock at lv.15");
    EXPECT_EQ(skins[2]->txtBuy->text, "500");

    Press(skins[2]->buttonBuy);
    EXPECT_EQ(Data().playerData.girlCur, 2);
    EXPECT_EQ(Data().playerData.girlId, (std::vector<int>{2}));
    EXPECT_EQ(Saved().gold, 120);  // debited by the counter at once
    EXPECT_EQ(Marks(skins), "UBDLLLL");
    ASSERT_TRUE(PopupOpen(PopupType::PopupClaimSkin));
    // The popup opens on the skin just paid for, and free, so claiming it there does not charge a
    // second time.
    auto* claim = game::PopupClaimSkin::Instance;
    EXPECT_TRUE(claim->claimFree);
    EXPECT_EQ(claim->idDefault, 2);

    // Short of gold for skin 1 from level 8: the shop opens instead.
    Press(skins[1]->buttonBuy);
    EXPECT_EQ(Saved().gold, 120);
    EXPECT_TRUE(PopupOpen(PopupType::PopupShop));

    // Going back to the default only moves the in-use mark: skin 2 stays owned and shows 'U', not
    // 'B'.
    Press(skins[0]->btnUse);  // back to the default
    EXPECT_EQ(Data().playerData.girlCur, 0);
    EXPECT_EQ(Marks(skins), "DBULLLL");
}

// Runs two rounds: with 1, 2 and 4 owned the gap at 3 is offered, and with 1 to 6 owned nothing is
// missing, so the offer falls back to 0.
TEST_F(CosmeticsTest, AGiftSkinIsTheLowestNotOwnedAndTheDefaultOnceAllAreOwned) {
    OpenMenu({.level = 4});
    for (const auto& [owned, offered] :
         std::vector<std::pair<std::vector<int>, int>>{{{1, 2, 4}, 3}, {{1, 2, 3, 4, 5, 6}, 0}}) {
        Data().playerData.girlId = owned;
        Reopen();
        engine::GameObject* obj =
            game::PopupManager::Instance->SpawnPopupResult(PopupType::PopupClaimSkin);
        auto* claim = obj->GetComponent<game::PopupClaimSkin>();
        // Set straight after the spawn, before a frame runs, so the popup is already free when it
        // comes up.
        claim->claimFree = true;
        h.RunFor(2);
        EXPECT_EQ(claim->id, offered);
        EXPECT_EQ(claim->imgPlayer->sprite, game::PopupClaimSkin::HeadSprite(offered));
        Tap("PopupManager/PopupClaimSkin/Panel/ButtonClaimFree");
        // Gives the box time to open; after that the "lose it" button has become the one that
        // closes the popup.
        h.RunFor(4);
        EXPECT_EQ(h.settings.GetInt(game::PlayerPrefManager::ClaimSkin), 1);
        EXPECT_EQ(TextOf("PopupManager/PopupClaimSkin/Panel/ButtonLoseIt/Label"), "Tap To Close");
        Tap("PopupManager/PopupClaimSkin/Panel/ButtonLoseIt");
        h.RunFor(0.5);
        EXPECT_FALSE(PopupOpen(PopupType::PopupClaimSkin));
        // Owned, not put in use; listed once.
        EXPECT_EQ(Data().playerData.girlCur, 0);
        // When the offer is the default, skin 1 is counted in its place, to show that the claim
        // did not list an owned skin again.
        EXPECT_EQ(std::count(Data().playerData.girlId.begin(), Data().playerData.girlId.end(),
                             offered == 0 ? 1 : offered),
                  1);
    }
}

// Covers a purchase, a refused purchase and the return to the plain line, watching a line object
// that exists before the first press. No frame is stepped between a press and its checks, so the
// look must change within the click itself.
TEST_F(CosmeticsTest, BuyingABrushPutsItInUseAndTheLineTakesItsLook) {
    OpenCollection(26, 150);
    Tap("MenuCanvas/TabRight/ToggleSticker");
    h.RunFrames(1);
    engine::GameObject* lineObj = engine::GameObject::Create("Line");
    auto* line = lineObj->AddComponent<engine::LineRenderer>();
    auto* look = lineObj->AddComponent<game::LineItem>();
    // The list holds no entry for the plain line, brush 0, so a brush's texture sits at its number
    // less one: brush 5 takes entry 4.
    look->listTexutres = game::StickerTextures();
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(line->startWidth, 0.1f);

    std::vector<game::BrushItem*> brushes = Brushes();
    ASSERT_EQ(brushes.size(), 14u);
    EXPECT_TRUE(brushes[6]->barLockLevel->activeSelf());
    EXPECT_EQ(brushes[6]->txtLevelLock->text, "Unlock at lv.30");
    EXPECT_TRUE(brushes[0]->done->activeSelf());  // the plain line is in use
    // The price is 100, which takes the gold from 150 to 50. Buying also equips, so the plain
    // line's card loses its mark and offers "Equip" again.
    Press(brushes[5]->barUnlock->Find("ButtonBuy"));
    EXPECT_EQ(Data().playerData.brushUsed, 5);
    EXPECT_EQ(Saved().gold, 50);
    EXPECT_FLOAT_EQ(line->startWidth, 0.2f);
    EXPECT_EQ(line->material, "line_sticker");
    EXPECT_EQ(line->texture, look->listTexutres[4]);
    EXPECT_EQ(brushes[0]->txtUse->text, "Equip");
    EXPECT_FALSE(brushes[0]->done->activeSelf());
    EXPECT_EQ(brushes[5]->txtUse->text, "Used");

    Press(brushes[4]->barUnlock->Find("ButtonBuy"));  // 50 gold is short: nothing changes
    EXPECT_EQ(Data().playerData.brushUsed, 5);
    EXPECT_EQ(Saved().gold, 50);

    // The plain line needs no purchase. Choosing it must undo both the sticker's width of 0.2 and
    // its material.
    Press(brushes[0]->barUse->Find("ButtonUse"));
    EXPECT_FLOAT_EQ(line->startWidth, 0.1f);
    EXPECT_EQ(line->material, "line_default");
}

// One attempt to buy with too little gold: `brush` picks a brush or a skin, and `told` is the
// popup expected in answer.
struct ShortCase {
    const char* name;
    bool brush;
    int level;
    float gold;
    PopupType told;
    const char* missing;  // the out-of-gold popup's message, when it is the one
};

class ShortOfGoldTest : public CosmeticsTest, public ::testing::WithParamInterface<ShortCase> {};

// Tries to buy card 1 while short. A skin at 500 with 100 gold is 400 short, and a brush at 100
// with 60 gold is 40 short. Level 6 gets that message; level 11 gets the shop.
TEST_P(ShortOfGoldTest, NothingIsBoughtAndThePlayerIsTold) {
    const ShortCase& c = GetParam();
    OpenCollection(c.level, c.gold);
    if (c.brush) {
        Tap("MenuCanvas/TabRight/ToggleSticker");
        h.RunFrames(1);
        Press(Brushes()[1]->barUnlock->Find("ButtonBuy"));
    } else {
        Press(Skins()[1]->buttonBuy);
    }
    h.RunFrames(2);
    EXPECT_TRUE(PopupOpen(c.told));
    // Rows that lead to the shop carry a null message, so there is no text to compare.
    if (c.missing) {
        EXPECT_EQ(TextOf("PopupManager/PopupOutOfGold/Panel/TxtGold"), c.missing);
    }
    EXPECT_FALSE(PopupOpen(PopupType::PopupClaimSkin));
    EXPECT_EQ(Gold(), c.gold);
    // The save is checked as well as the gold on hand, so a refused purchase that still wrote an
    // item or a debit would be caught.
    const game::PlayerData saved = Saved();
    EXPECT_EQ(saved.gold, c.gold);
    EXPECT_TRUE(saved.girlId.empty());
    EXPECT_TRUE(saved.brushesId.empty());
    EXPECT_EQ(saved.girlCur, 0);
    EXPECT_EQ(saved.brushUsed, 0);
}

// Below level 8 the shop is not open yet: the out-of-gold popup tells what is missing.
INSTANTIATE_TEST_SUITE_P(
    Purchases, ShortOfGoldTest,
    ::testing::Values(ShortCase{"skin_level6", false, 6, 100, PopupType::PopupOutOfGold,
                                "You are missing 400 gold"},
                      ShortCase{"brush_level6", true, 6, 60, PopupType::PopupOutOfGold,
                                "You are missing 40 gold"},
                      ShortCase{"skin_level11", false, 11, 100, PopupType::PopupShop, nullptr},
                      ShortCase{"brush_level11", true, 11, 60, PopupType::PopupShop, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Claims skin 2 again in two ways: by a second press during the same claim, and through a later
// gift popup. Neither may add a second entry or touch the gold, which stays at 620 - 500 = 120.
TEST_F(CosmeticsTest, ASkinClaimedTwiceIsOwnedOnceAndPaidOnce) {
    constexpr const char* kClaim = "PopupManager/PopupClaimSkin/Panel/ButtonClaimFree";
    constexpr const char* kClose = "PopupManager/PopupClaimSkin/Panel/ButtonLoseIt";
    OpenCollection(11, 620);
    std::vector<game::ItemSkin*> skins = Skins();
    Press(skins[2]->buttonBuy);  // bought: the claim popup opens on it, free
    h.RunFor(2);
    auto* claim = game::PopupClaimSkin::Instance;
    ASSERT_NE(claim, nullptr);
    Tap(kClaim);
    // Called on the popup directly, right after the tap, so the handler itself has to withstand
    // the repeat.
    claim->ButtonClaim();  // a second press while the box opens
    h.RunFor(4);
    Tap(kClose);
    h.RunFor(0.5);
    // The same skin given again, as a gift for a skin already owned.
    engine::GameObject* again =
        game::PopupManager::Instance->SpawnPopupResult(PopupType::PopupClaimSkin);
    again->GetComponent<game::PopupClaimSkin>()->claimFree = true;
    // Names the skin before the popup's first frame. Left to choose for itself, a gift would offer
    // the lowest skin not owned, which is 1 here, and the repeat would not be tested.
    again->GetComponent<game::PopupClaimSkin>()->idDefault = 2;
    h.RunFor(2);
    Tap(kClaim);
    h.RunFor(4);
    Tap(kClose);
    h.RunFor(0.5);

    const game::PlayerData saved = Saved();
    EXPECT_EQ(saved.girlId, (std::vector<int>{2}));
    EXPECT_EQ(saved.girlCur, 2);
    EXPECT_EQ(saved.gold, 120);  // the price once, nothing for the claims
    EXPECT_EQ(Gold(), 120);
    EXPECT_EQ(Marks(skins), "UBDLLLL");
}

// With brush 1 owned, the lowest missing are 0, 2 and 3. They are added behind the 1 in that
// order, so the list is not sorted. A second grant would show up as extra or repeated numbers,
// both in the live data and in the save.
TEST_F(CosmeticsTest, TheStickerClaimGivesTheThreeLowestMissingOnce) {
    OpenCollection(4, 0, {1});
    game::PopupManager::Instance->SpawnPopup(PopupType::PopupClaimSticker);
    h.RunFor(0.5);
    auto* claim = Find("PopupManager/PopupClaimSticker")->GetComponent<game::PopupClaimSticker>();
    EXPECT_EQ(claim->id, (std::vector<int>{0, 2, 3}));
    Tap("PopupManager/PopupClaimSticker/Panel/ButtonClaim");
    claim->Claim();  // a second press as it closes
    EXPECT_EQ(Data().playerData.brushesId, (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(Saved().brushesId, (std::vector<int>{1, 0, 2, 3}));
}

}  // namespace
