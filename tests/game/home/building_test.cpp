// Building the chapter's items: the chooser's offers, builds with gold and through an advert,
// the build animation's star, the hammers and the badge.
#include "game/core/delegate_manager.h"
#include "tests/game/home/building_fixture.h"

namespace hometest {
namespace {

using game::SelectItemBuildingData;

// The gold given here decides what the chooser offers: item 0's first variant costs 50, so 1000
// gives the gold button, while 20 gives the advert button.
MenuSave Rich(float gold = 2000) {
    MenuSave save;
    save.level = 8;
    save.gold = gold;
    save.chapterUnlock = 1;
    return save;
}

// Follows one item through both variants: 1000 gold less 50 leaves 950, then less 100 leaves 850.
// Each build adds one order and one star, and the hammer stays until the second variant is built.
TEST_F(BuildingTest, FirstAndSecondVariantOfOneItemWithGold) {
    OpenWith(Rich(1000), {});
    OpenBuildingTab();
    ASSERT_TRUE(ChooserOpen());
    EXPECT_EQ(Chooser().itemId, 0);
    EXPECT_TRUE(Shown(std::string(kSelect) + "/Slot0"));
    EXPECT_FALSE(Shown(std::string(kSelect) + "/Slot1"));
    EXPECT_EQ(TextOf(std::string(kBuy) + "/Label"), "50");

    Tap(kBuy);
    h.RunFrames(2);
    // Entry, star and debit are saved the moment the build starts.
    EXPECT_EQ(Orders(0), std::vector<int>{0});
    EXPECT_EQ(Data().listChapterData[0].star, 1);
    EXPECT_FLOAT_EQ(SavedGold(), 950);
    // The blocker covers the screen while the build animation plays, and is gone once it has
    // ended.
    EXPECT_TRUE(Shown("DontClick"));
    h.RunFor(4);
    EXPECT_FALSE(Shown("DontClick"));
    EXPECT_EQ(DoneSprite(0), "building_c0_i0_v0");
    EXPECT_TRUE(Shown(BuildingPath(0) + "/Hammer"));
    // The chooser comes back on the same item for its second variant.
    ASSERT_TRUE(ChooserOpen());
    EXPECT_EQ(Chooser().itemId, 0);
    EXPECT_TRUE(Shown(std::string(kSelect) + "/Slot1"));
    EXPECT_TRUE(Shown(std::string(kSelect) + "/Star0"));
    EXPECT_FALSE(Shown(std::string(kSelect) + "/Star1"));
    EXPECT_EQ(TextOf(std::string(kBuy) + "/Label"), "100");
    EXPECT_TRUE(Shown(kBuy));

    Tap(kBuy);
    h.RunFor(4);
    EXPECT_EQ(Orders(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(Data().listChapterData[0].star, 2);
    EXPECT_FLOAT_EQ(SavedGold(), 850);
    EXPECT_EQ(DoneSprite(0), "building_c0_i0_v1");
    EXPECT_FALSE(Shown(BuildingPath(0) + "/Hammer"));
    // Complete: the chooser moves on to the next item and highlights its hammer.
    EXPECT_EQ(Chooser().itemId, 1);
    EXPECT_EQ(Find(BuildingPath(1) + "/Hammer")->GetComponent<engine::Image>()->sprite,
              "button_round_green");
    EXPECT_EQ(Logged("building_chap_0_item_0_order_1"), 1u);

    // Opening the menu again shows that the finished look is rebuilt from the chapter data and was
    // not just left behind by the animation.
    Reopen();
    h.RunFrames(2);
    EXPECT_EQ(DoneSprite(0), "building_c0_i0_v1");
    EXPECT_FALSE(Shown(BuildingPath(0) + "/Hammer"));
    // For a built item the image on the building object itself is off, and its Done child shows
    // the chosen variant.
    EXPECT_FALSE(Find(BuildingPath(0))->GetComponent<engine::Image>()->enabled);
}

TEST_F(BuildingTest, ADoubleTapOrATapDuringTheAnimationBuildsAndDebitsOnce) {
    OpenWith(Rich(1000), {});
    OpenBuildingTab();
    Tap(kBuy);
    Tap(kBuy);  // the panel is still closing
    h.RunFor(1);
    // Aims at the building object directly while the blocker is up; the single order, star and
    // debit below show that the tap started nothing.
    ASSERT_TRUE(h.TapObject(BuildingPath(1)));  // under the blocker
    EXPECT_EQ(Orders(0), std::vector<int>{0});
    EXPECT_EQ(Data().listChapterData[0].star, 1);
    EXPECT_FLOAT_EQ(SavedGold(), 950);
    h.RunFor(4);
    EXPECT_EQ(Orders(0), std::vector<int>{0});
    EXPECT_EQ(Data().listChapterData[0].chapterBuilding.size(), 1u);
    EXPECT_EQ(Logged("building_gold_done"), 1u);
}

// With 20 gold against a cost of 50 the video button takes the place of the buy button. The reward
// builds the same variant, but the balance stays at 20 and none of the gold build's events are
// logged.
TEST_F(BuildingTest, ShortGoldOffersTheAdvertWhichBuildsForFree) {
    OpenWith(Rich(20), {});
    OpenBuildingTab();
    EXPECT_FALSE(Shown(kBuy));
    ASSERT_TRUE(Shown(kVideo));
    EXPECT_EQ(Logged("reward_building"), 1u);  // offered

    h.fakes.ads->ready = true;
    Tap(kVideo);
    EXPECT_EQ(h.fakes.ads->shows, 1);
    // The reward is reported before the advert closes, and the build is looked for a few frames
    // after both.
    h.fakes.ads->ReportRewardReceived();
    h.fakes.ads->ReportClosed(2);
    h.RunFrames(3);
    EXPECT_EQ(Orders(0), std::vector<int>{0});
    EXPECT_EQ(Data().listChapterData[0].star, 1);
    h.RunFor(4);
    EXPECT_EQ(DoneSprite(0), "building_c0_i0_v0");
    EXPECT_FLOAT_EQ(SavedGold(), 20);
    EXPECT_EQ(Logged("reward_building_done"), 1u);
    EXPECT_EQ(Logged("building_gold_done"), 0u);
    EXPECT_EQ(Logged("building_chap_0_item_0_order_0"), 0u);
    EXPECT_FALSE(game::DataManager::isNotGold);
}

// A failed advert leaves the chapter empty. Closing the chooser and tapping the building then
// brings the buy button despite the 20 gold, and buying opens the out-of-gold popup and sets
// isNotGold without any debit.
TEST_F(BuildingTest, AnAdvertThatFailsBuildsNothingAndAfterClosingTheCostLeadsToOutOfGold) {
    OpenWith(Rich(20), {});
    OpenBuildingTab();
    h.fakes.ads->ready = false;
    Tap(kVideo);
    h.RunFor(1);
    EXPECT_EQ(Logged("reward_building_fail"), 1u);
    EXPECT_TRUE(Data().listChapterData[0].chapterBuilding.empty());

    Tap(kClose);
    h.RunFor(0.5);
    Tap(BuildingPath(0));
    h.RunFor(0.5);
    ASSERT_TRUE(Shown(kBuy));
    EXPECT_FALSE(Shown(kVideo));
    Tap(kBuy);
    h.RunFor(0.5);
    EXPECT_TRUE(PopupOpen(game::PopupType::PopupOutOfGold));
    EXPECT_TRUE(game::DataManager::isNotGold);
    EXPECT_EQ(Logged("building_miss_gold"), 1u);
    EXPECT_TRUE(Data().listChapterData[0].chapterBuilding.empty());
    EXPECT_FLOAT_EQ(SavedGold(), 20);
}

TEST_F(BuildingTest, TheTenthStarStartsTheChapterUnlockExactlyOnce) {
    std::vector<SelectItemBuildingData> built;
    // The comma keeps both calls in the loop body: each entry starts with order 0 and then gains
    // order 1. Four such items give 8 stars, and item 4 with order 0 alone makes 9, one short of
    // the unlock.
    for (int i = 0; i < 4; ++i) built.push_back({i, 0}), built.back().orderIds.push_back(1);
    built.push_back({4, 0});
    OpenWith(Rich(), built);
    ASSERT_EQ(Data().listChapterData[0].star, 9);
    OpenBuildingTab();
    ASSERT_EQ(Chooser().itemId, 4);
    Tap(kBuy);
    h.RunFor(4.5);
    EXPECT_EQ(Data().listChapterData[0].star, 10);
    EXPECT_FALSE(ChooserOpen());  // the tenth build does not reopen it
    EXPECT_TRUE(Map().isUnlockChaping);
    h.RunFor(12);
    // By now the unlock has run through and moved the building chapter from 0 to 1.
    EXPECT_EQ(Stored(game::PlayerPrefManager::ChapterBuilding), 1);
}

TEST_F(BuildingTest, FromChapterBuildingThreeNoHammerShowsAfterAnyTabSwitch) {
    MenuSave save = Rich();
    save.level = 25;
    save.chapterUnlock = 3;
    save.chapterBuilding = 3;
    OpenMenu(save);
    // Ends on the building tab again, so the last expectation is made where the chooser would
    // otherwise open.
    for (const char* tab : {kIconBuilding, kIconMain, kIconBuilding}) {
        Tap(tab);
        h.RunFor(1);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 5; ++i)
                EXPECT_FALSE(Shown(BuildingPath(i, c) + "/Hammer")) << tab << " " << c << "/" << i;
    }
    EXPECT_FALSE(ChooserOpen());
}

TEST_F(BuildingTest, ABuildingShowsItsPreviewAndAnOwnedVariantPickedMovesToTheFront) {
    SelectItemBuildingData both{0, 0};
    both.orderIds.push_back(1);
    OpenWith(Rich(), {both});
    OpenBuildingTab();
    Tap(BuildingPath(1));
    h.RunFor(0.5);
    Tap(std::string(kSelect) + "/Slot0");  // a preview of item 1's first variant
    h.RunFrames(2);
    EXPECT_EQ(DoneSprite(1), "building_c0_i1_v0");
    // The preview changes only the picture: the data still holds just item 0's entry.
    EXPECT_TRUE(Data().listChapterData[0].chapterBuilding.size() == 1);

    Tap(BuildingPath(0));
    h.RunFor(0.5);
    EXPECT_EQ(DoneSprite(1), "building_c0_i1_v0");  // a preview stays until a building event
    Tap(std::string(kSelect) + "/Slot1");
    h.RunFrames(2);
    // Picking an owned variant of item 0 is a building event, so item 1's preview is cleared.
    EXPECT_EQ(DoneSprite(1), "");
    EXPECT_EQ(DoneSprite(0), "building_c0_i0_v1");
    // The first order in the list is the variant shown, so picking variant 1 turns {0, 1} into {1,
    // 0} and keeps both owned.
    EXPECT_EQ(Orders(0), (std::vector<int>{1, 0}));
    game::ChapterData saved;
    // Reads the stored JSON back, since the new order must be saved and not only held in memory.
    ASSERT_TRUE(game::FromJson(h.settings.GetString("ChapterData_0"), saved));
    ASSERT_EQ(saved.chapterBuilding.size(), 1u);
    EXPECT_EQ(saved.chapterBuilding[0].itemId, 0);
    EXPECT_EQ(saved.chapterBuilding[0].orderIds, (std::vector<int>{1, 0}));
}

// Remaining costs 100, 200 (item 0) and 150, 300 (item 1); everything else built.
struct BadgeCase {
    float gold;
    // The number on the badge; 0 means that the badge is hidden.
    int amount;
};

class BadgeTest : public BuildingTest, public ::testing::WithParamInterface<BadgeCase> {};

// Sorted, the remaining costs are 100, 150, 200 and 300, with running totals of 100, 250, 450 and
// 750. The badge counts the totals that the gold reaches: 260 covers 250 but not 450, so it shows
// 2.
TEST_P(BadgeTest, CountsTheCheapestRemainingBuildsTheGoldPaysFor) {
    std::vector<SelectItemBuildingData> built;
    for (int i = 2; i < 5; ++i) built.push_back({i, 0}), built.back().orderIds.push_back(1);
    OpenMenu(Rich(GetParam().gold));
    // The content is read again at each boot, so the next test has the authored one.
    game::BuildingContent content = game::CurrentBuildingContent();
    // The prices are replaced after the menu has opened, and the Reopen below makes the badge
    // count with them.
    content.chapters[0][0].goldPrices = {100, 200};
    content.chapters[0][1].goldPrices = {150, 300};
    game::SetBuildingContent(content);
    Data().listChapterData[0].chapterBuilding = built;
    Reopen();
    h.RunFrames(2);
    EXPECT_EQ(Shown(kBadge), GetParam().amount > 0);
    if (GetParam().amount > 0) {
        EXPECT_EQ(TextOf(std::string(kBadge) + "/TxtNotif"), std::to_string(GetParam().amount));
    }
}

// Most values sit on a running total or one below it: 99 and 100, 449 and 450, then 750 for all
// four builds.
INSTANTIATE_TEST_SUITE_P(Golds, BadgeTest,
                         ::testing::Values(BadgeCase{260, 2}, BadgeCase{99, 0}, BadgeCase{100, 1},
                                           BadgeCase{449, 2}, BadgeCase{450, 3},
                                           BadgeCase{750, 4}));

TEST_F(BuildingTest, GoldGainedSeveralTimesGivesTheBadgeOfTheFinalGold) {
    OpenWith(Rich(0), {});
    h.RunFrames(2);
    EXPECT_FALSE(Shown(kBadge));
    for (int i = 0; i < 3; ++i) {
        // The balance is raised before the call that announces it, because the badge counts from
        // the gold held at that moment. Its text is read with no frame run in between, so the
        // update happens within the call.
        Data().playerData.gold += 100;
        game::DelegateManager::CallDlgUpdateGoldNoEffect(100);
    }
    // 300 gold: 50, 100 and 150 of the cheapest remaining builds.
    EXPECT_EQ(TextOf(std::string(kBadge) + "/TxtNotif"), "3");
}

}  // namespace
}  // namespace hometest
