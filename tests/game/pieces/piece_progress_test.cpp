// Pieces earned by winning, the chapter map's piece bars and the piece button's automatic
// opening of the collection.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/pieces/button_pieces.h"
#include "game/pieces/piece_bar.h"
#include "game/pieces/piece_bars.h"
#include "game/pieces/piece_keys.h"
#include "game/pieces/piece_rule.h"
#include "tests/game/pieces/pieces_fixture.h"

namespace {

using piecestest::PiecesTest;

TEST(PieceRuleTest, FirstChapterEarnsOnEveryWinLaterChaptersSkipTheirFourthAndSeventh) {
    struct Case {
        int chapter;
        int wins;
        int pieces;
    };
    for (const Case& c : {Case{0, 6, 6}, Case{0, 8, 8}, Case{1, 8, 6}, Case{4, 8, 6}, Case{1, 3, 3},
                          Case{2, 4, 3}, Case{3, 7, 5}}) {
        int pieces = 0;
        for (int level = 0; level < c.wins; ++level)
            pieces += game::WinEarnsPiece(c.chapter, level);
        EXPECT_EQ(pieces, c.pieces) << "chapter " << c.chapter << ", " << c.wins << " wins";
    }
}

TEST(PieceRuleTest, TheBoardsStagesByChapter) {
    const int tar1[] = {3, 4, 3, 4, 4};
    const int tar2[] = {6, 9, 7, 7, 7};
    for (int c = 0; c < 5; ++c) {
        ASSERT_TRUE(game::StagesOf(c)) << c;
        EXPECT_EQ(game::StagesOf(c)->tar1, tar1[c]);
        EXPECT_EQ(game::StagesOf(c)->tar2, tar2[c]);
    }
    EXPECT_FALSE(game::StagesOf(5));
    EXPECT_FALSE(game::StagesOf(-1));
}

TEST(PieceBarTest, PercentTextRoundsHalvesToEvenAndShows99AndOver100AsFull) {
    EXPECT_EQ(game::PieceBar::PercentText(game::PieceBar::Rounded(83.33f)), "83%");
    EXPECT_EQ(game::PieceBar::Rounded(50.5f), 50);
    EXPECT_EQ(game::PieceBar::Rounded(51.5f), 52);
    EXPECT_EQ(game::PieceBar::PercentText(99), "100%");
    EXPECT_EQ(game::PieceBar::PercentText(116), "100%");
    EXPECT_EQ(game::PieceBar::PercentText(100), "100%");
    EXPECT_EQ(game::PieceBar::PercentText(98), "98%");
}

class PieceBarMenuTest : public PiecesTest {
  protected:
    static game::PieceBar& Bar(int c) {
        return *game::TabMain::Instance->gameObject()->GetComponent<game::PieceBars>()->Bar(c);
    }
    static constexpr const char* kBarButton =
        "MenuCanvas/TabMain/ChapterRoot/Chapter0/PieceBar/BtnPiece";
};

// Each bar shows its own chapter's pieces, not the current chapter's.
TEST_F(PieceBarMenuTest, EachBarFillsWithItsOwnChaptersPieces) {
    OpenWithPieces({{5}, {7}, {0}}, {.level = 10, .chapterUnlock = 1});
    h.RunFrames(2);
    EXPECT_NEAR(Bar(0).pieceFill->fillAmount, 5.0f / 6, 1e-4);
    EXPECT_EQ(Bar(0).txtPercent->text, "83%");
    EXPECT_FLOAT_EQ(Bar(1).pieceFill->fillAmount, 1);  // 7 of 6 clamps
    EXPECT_EQ(Bar(1).txtPercent->text, "100%");
    EXPECT_EQ(Bar(2).txtPercent->text, "0%");
    // Earned slots show their picture untinted.
    auto tint = [](game::PieceBar& bar, int i) {
        return bar.listPieces.at(i)
            ->gameObject()
            ->children()
            .front()
            ->GetComponent<engine::Image>()
            ->color;
    };
    EXPECT_EQ(tint(Bar(0), 4), engine::Color::White());
    EXPECT_NE(tint(Bar(0), 5), engine::Color::White());
}

TEST_F(PieceBarMenuTest, AfterAWinTheCurrentBarStartsOnePieceLowAndCountsUpToFullOnTheMap) {
    OpenWithPieces({{6}, {3}}, {.level = 7, .chapterUnlock = 0, .isWin = true});
    h.RunFrames(1);
    EXPECT_EQ(Bar(0).txtPercent->text, "83%");
    EXPECT_EQ(Bar(1).txtPercent->text, "50%");  // not the current chapter: as stored
    h.RunFor(1.7);
    EXPECT_EQ(Bar(0).txtPercent->text, "100%");  // 83 + 16 = 99 reads as full
    EXPECT_NEAR(Bar(0).pieceFill->fillAmount, 1, 1e-3);
}

TEST_F(PieceBarMenuTest, TheStripOpensAndASecondTapWaitsForTheOpeningToEnd) {
    OpenWithPieces({{2}});
    h.RunFrames(2);
    game::PieceBar& bar = Bar(0);
    Tap(kBarButton);
    Tap(kBarButton);  // the button is off until the strip has opened
    EXPECT_TRUE(bar.isclick);
    EXPECT_FALSE(bar.btnPiece->interactable);
    h.RunFor(0.9);
    EXPECT_FLOAT_EQ(bar.bgFill->fillAmount, 1);
    EXPECT_TRUE(bar.btnPiece->interactable);
    Tap(kBarButton);
    h.RunFor(0.6);
    EXPECT_FALSE(bar.isclick);
    EXPECT_FLOAT_EQ(bar.bgFill->fillAmount, 0);
}

class AutoOpenTest : public PiecesTest {};

TEST_F(AutoOpenTest, ACompleteSetOpensTheCollectionOnceAfterTheOtherPopupsClose) {
    OpenWithPieces({{6}}, {.level = 7});
    // Another popup is up first: the collection waits for it.
    game::PopupManager::Instance->SpawnPopup(game::PopupType::PopupPieceChapter);
    h.RunFor(2);
    EXPECT_FALSE(CollectionOpen());
    game::PopupManager::Instance->FindPopup(game::PopupType::PopupPieceChapter)
        ->GetComponent<game::PopupInit>()
        ->ExitDialog();
    h.RunFrames(2);
    ASSERT_TRUE(CollectionOpen());
    EXPECT_TRUE(Menu().isEffectDone);
    Tap("PopupManager/PopupPieceCollection/Panel/ButtonClose");
    h.RunFor(0.5);
    EXPECT_FALSE(CollectionOpen());
    EXPECT_FALSE(Menu().isEffectDone);

    // The next visit with the same set does not open it again.
    Reopen();
    h.RunFor(3);
    EXPECT_FALSE(CollectionOpen());
}

TEST_F(AutoOpenTest, AnIncompleteSetOrAWinNotYetCelebratedOpensNothing) {
    OpenWithPieces({{5}}, {.level = 6});
    h.RunFor(3);
    EXPECT_FALSE(CollectionOpen());
    EXPECT_EQ(Stored(game::PieceKeys::PiecesAutoOpen), 0);
}

}  // namespace

namespace {

// After a win the button starts a piece low; coming home (the menu opens on the building tab
// after a win) plays its effect, which raises it by one.
TEST_F(AutoOpenTest, AfterAWinThePieceButtonFillsByOnePiece) {
    OpenWithPieces({{3}}, {.level = 5, .isWin = true, .chapterLevels = {3}});
    game::ButtonPieces& button = *game::ButtonPieces::Instance;
    EXPECT_NEAR(button.imgProgress->fillAmount, 2.0f / 6, 1e-4);
    h.RunFor(4);  // the map's after-win effects, under the blocker
    Tap(kIconMain);
    h.RunFor(1.5);
    EXPECT_TRUE(button.pieces->activeSelf());  // the pieces fly in
    h.RunFor(3);
    EXPECT_NEAR(button.imgProgress->fillAmount, 3.0f / 6, 1e-3);
    EXPECT_FALSE(button.pieces->activeSelf());
    EXPECT_FALSE(Map().isAfterWin);
}

}  // namespace
