// The collection page: cards made from their templates, its two pages and the sticker offer.
#include "game/home/tab_left.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "game/home/collection_card.h"
#include "tests/game/home/menu_fixture.h"

namespace {

using hometest::MenuSave;
using hometest::MenuTest;

// A card that remembers what it was given.
class RecordingCard : public game::CollectionCard {
  public:
    // Starts at -1, which no card carries, so a card the page made but did not fill fails the
    // comparison with 0 to 6.
    int id = -1;
    std::string sprite;
    void SetCard(int cardId, const std::string& cardSprite) override {
        id = cardId;
        sprite = cardSprite;
    }
};

// Stands in for a card template: the registry calls it with the parent to build under. The scale
// of 2 is deliberately wrong, so the later check for a scale of 1 fails if the page leaves a card
// as its template made it.
engine::GameObject* BuildCard(engine::GameObject* parent) {
    engine::GameObject* card = engine::CreateUIObject("Card", parent);
    card->transform.localScale = {2, 2, 2};  // the page puts it at its own scale
    card->AddComponent<RecordingCard>();
    return card;
}

class TabLeftTest : public MenuTest {
  protected:
    // The boot registers the game's own cards; these replace them, or take them away.
    void UseCards() { cards_ = CardSet::Recording; }
    void WithoutCards() { cards_ = CardSet::None; }
    // With CardSet::Game neither condition holds, so the cards registered at boot stay.
    void SwapCards() {
        for (const char* path : {"Items/ItemFemale", "Items/ItemSticker"}) {
            if (cards_ == CardSet::Recording) engine::Resources::Register(path, BuildCard);
            if (cards_ == CardSet::None) engine::Resources::Unregister(path);
        }
    }
    // Registrations are made through static calls and not held by the fixture, so both paths are
    // cleared here whichever set the test chose.
    void TearDown() override {
        engine::Resources::Unregister("Items/ItemFemale");
        engine::Resources::Unregister("Items/ItemSticker");
    }
    static game::TabLeft& Page() { return *game::TabLeft::Instance; }
    // Skips children already marked for destruction, which can still be listed after a respawn and
    // would be counted twice. A child without a RecordingCard gives a null entry, so read the
    // result only after UseCards.
    static std::vector<RecordingCard*> Cards(engine::GameObject* root) {
        std::vector<RecordingCard*> out;
        for (engine::GameObject* child : root->children())
            if (!child->destroyRequested()) out.push_back(child->GetComponent<RecordingCard>());
        return out;
    }
    void OpenCollection(const MenuSave& save = {}) {
        OpenMenu(save);
        // The swap has to follow the first OpenMenu, because the boot registers the game's cards
        // and would replace ours. The menu is then reopened so that the page is made again from
        // the swapped templates.
        if (cards_ != CardSet::Game) {
            SwapCards();
            Reopen();
        }
        h.RunFor(1);
        Tap(kIconCollection);
        h.RunFrames(1);
    }

    enum class CardSet { Game, Recording, None };
    CardSet cards_ = CardSet::Game;
};

TEST_F(TabLeftTest, TheCardTemplatesPlugInWithTheirIdsAndStickerPictures) {
    UseCards();
    OpenCollection();
    // Set after the page has made its first cards, so these names reach the cards only through the
    // SpawnStickers call below.
    Page().listSprStickers = {"sticker_a", "sticker_b"};
    std::vector<RecordingCard*> skins = Cards(Page().rootSkin);
    ASSERT_EQ(skins.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(skins[i]->id, i);
        EXPECT_EQ(skins[i]->transform().localScale, (engine::Vec3{1, 1, 1}));
    }
    EXPECT_EQ(Cards(Page().rootSticker).size(), 14u);
    EXPECT_FALSE(Page().txtComming->activeSelf());

    Page().SpawnStickers();  // the pictures are handed over by id
    std::vector<RecordingCard*> stickers = Cards(Page().rootSticker);
    // Still 14 and not 28: a second spawn replaces the first set.
    ASSERT_EQ(stickers.size(), 14u);
    // Card 1 takes entry 1 of the list. With two pictures for 14 cards, the last card must still
    // be made and get its id.
    EXPECT_EQ(stickers[1]->sprite, "sticker_b");
    EXPECT_EQ(stickers[13]->id, 13);

    Tap("MenuCanvas/TabRight/TogglePlayer/TogglePlayer3");
    h.RunFrames(1);
    EXPECT_TRUE(Cards(Page().rootSkin).empty());
    EXPECT_TRUE(Page().txtComming->activeSelf());
}

TEST_F(TabLeftTest, TheTogglesSwitchPagesAndLogTheStickerPage) {
    OpenCollection();
    EXPECT_TRUE(Page().tabSkin->activeSelf());
    EXPECT_FALSE(Page().tabSticker->activeSelf());
    Tap("MenuCanvas/TabRight/ToggleSticker");
    EXPECT_TRUE(Page().tabSticker->activeSelf());
    EXPECT_FALSE(Page().tabSkin->activeSelf());
    EXPECT_FALSE(Page().togglePlayer->activeSelf());
    EXPECT_FALSE(Page().txtComming->activeSelf());
    EXPECT_EQ(h.fakes.analytics->Count("claim_sticker_collection"), 1u);
    Tap("MenuCanvas/TabRight/ToggleSkin");
    EXPECT_TRUE(Page().tabSkin->activeSelf());
    EXPECT_TRUE(Page().togglePlayer->activeSelf());
}

TEST_F(TabLeftTest, WithoutCardTemplatesTheSkinPageSaysMoreIsComing) {
    WithoutCards();
    OpenCollection();
    EXPECT_TRUE(Page().rootSkin->children().empty());
    EXPECT_TRUE(Page().rootSticker->children().empty());
    EXPECT_TRUE(Page().txtComming->activeSelf());
}

// The parameter is the number of stickers owned when the menu opens.
class StickerOfferTest : public TabLeftTest, public ::testing::WithParamInterface<int> {};

TEST_P(StickerOfferTest, OwningTwelveStickersDisablesTheThreeStickerOffer) {
    OpenCollection({.stickersOwned = GetParam()});
    EXPECT_EQ(Page().get3StickerVideo->interactable, GetParam() < 12);
}

// The two sides of the limit: 11 leaves the offer open, 12 closes it.
INSTANTIATE_TEST_SUITE_P(Owned, StickerOfferTest, ::testing::Values(11, 12));

}  // namespace
