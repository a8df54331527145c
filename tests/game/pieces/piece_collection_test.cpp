// The piece collection and a chapter's sheet: the entries, the big collection and its gift, the
// way into a chapter's sheet or its jigsaw.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/pieces/popup_piece_chapter.h"
#include "tests/game/pieces/pieces_fixture.h"

namespace {

using piecestest::ChapterPieces;
using piecestest::PiecesTest;

constexpr const char* kCollection = "PopupManager/PopupPieceCollection";

// Data() gives the live records, while the Stored helpers read what was written to the settings;
// tests use the second to prove that a save took place.
class CollectionTest : public PiecesTest {
  protected:
    // Goes through the menu's own button and runs a single frame, so the waits in the tests count
    // from the opening.
    void OpenCollection() {
        Menu().ButtonsPieceMode();
        h.RunFrames(1);
    }
    // Looks the instance up on each call, so no reference is kept from one showing to the next.
    static game::PopuPieceCollection& Collection() { return *game::PopuPieceCollection::Instance; }
    float StoredGold() { return SavedGold(); }
    game::PlayerData StoredPlayer() {
        game::PlayerData saved;
        game::FromJson(h.settings.GetString(game::PlayerPrefManager::PlayerData), saved);
        return saved;
    }
    int StoredMiniGame(int c) {
        game::ChapterData saved;
        game::FromJson(h.settings.GetString(game::PlayerPrefManager::ChapterDataKey(c)), saved);
        return saved.miniGame;
    }
};

// The braces give the pieces held and the miniGame mark: chapter 0 is finished, chapter 1 holds 4
// of 6, and chapter 2 lies beyond chapterUnlock.
TEST_F(CollectionTest, EntriesShowReachedChaptersAndLeaveTheOnesAheadLocked) {
    OpenWithPieces({{6, 1}, {4}}, {.level = 9, .chapterUnlock = 1});
    OpenCollection();
    const auto& entries = Collection().pieceChapters;
    EXPECT_EQ(entries[0].txtamountPices->text, "Completed");
    EXPECT_TRUE(entries[0].icon->activeSelf());
    EXPECT_EQ(entries[1].txtamountPices->text, "4/6");
    // 4 / 6 = 0.667, shown rounded to 67%, while the bar keeps the exact fraction.
    EXPECT_EQ(entries[1].txtProgress->text, "67%");
    EXPECT_NEAR(entries[1].imgProgress->fillAmount, 4.0f / 6, 1e-4);
    EXPECT_TRUE(entries[2].lockItem->activeSelf());
    EXPECT_FALSE(entries[2].unlockItem->activeSelf());
    // A chapter ahead cannot be opened.
    Collection().ShowPieceMode(2);
    // As long as the wait after which a tap on an open chapter has closed the collection in the
    // tests below.
    h.RunFor(0.5);
    EXPECT_TRUE(CollectionOpen());
}

TEST_F(CollectionTest, AnIncompleteSetOpensItsSheetAndClosingItComesBack) {
    OpenWithPieces({{4}});
    OpenCollection();
    h.RunFor(0.5);
    Tap(std::string(kCollection) + "/Panel/Entry0");
    h.RunFor(0.5);
    ASSERT_TRUE(PopupOpen(game::PopupType::PopupPieceChapter));
    EXPECT_FALSE(CollectionOpen());
    auto& sheet = *game::PopuPieceChapter::Instance;
    EXPECT_EQ(sheet.txtamountPices->text, "4/6");
    for (int i = 0; i < 6; ++i) {
        // Pieces are held from the front: 0 to 3 are shown, 4 and 5 locked, and each place shows
        // one of the two looks.
        EXPECT_EQ(sheet.pieces[i].unlockItem->activeSelf(), i < 4) << i;
        EXPECT_EQ(sheet.pieces[i].lockItem->activeSelf(), i >= 4) << i;
    }
    // Sprites are numbered from 0, so this is the fourth piece, the last one held.
    EXPECT_EQ(sheet.pieces[3].imgs->sprite, "piece0_3");
    Tap("PopupManager/PopupPieceChapter/Panel/ButtonClose");
    h.RunFor(0.5);
    EXPECT_TRUE(CollectionOpen());
    EXPECT_FALSE(PopupOpen(game::PopupType::PopupPieceChapter));
}

// The same tap as for an incomplete set; holding all six pieces is what leads to the board instead
// of the sheet.
TEST_F(CollectionTest, ACompleteSetClosesTheCollectionAndOpensItsBoard) {
    OpenWithPieces({{6}});
    OpenCollection();
    h.RunFor(0.5);
    Tap(std::string(kCollection) + "/Panel/Entry0");
    h.RunFor(0.5);
    EXPECT_FALSE(CollectionOpen());
    EXPECT_TRUE(Board(0).gameObject()->activeInHierarchy());
    EXPECT_EQ(Logged("minigame_open_0"), 1);
}

TEST_F(CollectionTest, TwoFinishedPicturesAreCountedInOrderOnce) {
    OpenWithPieces({{6, 1}, {6, 1}}, {.level = 15, .chapterUnlock = 2});
    OpenCollection();
    // At 2.1 seconds the first picture has been counted and the second is still waiting.
    h.RunFor(0.5 + 1.6);
    EXPECT_EQ(Data().listChapterData[0].miniGame, 2);
    EXPECT_EQ(Data().listChapterData[1].miniGame, 1);  // 2.5 s after the first
    // Opened again mid-sequence: it starts afresh and still counts each picture once.
    Collection().ExitDialog();
    h.RunFrames(1);
    OpenCollection();
    h.RunFor(6);
    // Closing midway neither loses the second picture nor counts the first again, which would give
    // 3.
    EXPECT_EQ(Data().playerData.bigPieces, 2);
    EXPECT_EQ(StoredPlayer().bigPieces, 2);
    EXPECT_EQ(StoredMiniGame(1), 2);
    EXPECT_EQ(Collection().txtProgress->text, "2/5");
    EXPECT_FLOAT_EQ(StoredGold(), 0);  // no gift below five
}

TEST_F(CollectionTest, TheFifthBigPiecePaysTheGiftOnceEvenAcrossARestart) {
    // Four pictures are already counted (2) and the fifth is finished but not yet counted (1), so
    // bigPieces is set to 4 to agree with them.
    OpenWithPieces({{6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 1}}, {.level = 39, .chapterUnlock = 4});
    Data().playerData.bigPieces = 4;
    Data().SavePlayerData();
    OpenCollection();
    // Counting the fifth picture comes before the gift, so nothing is paid at 5 seconds and the
    // gold is there at 6.
    h.RunFor(0.5 + 2.5 + 2);
    EXPECT_FLOAT_EQ(StoredGold(), 0);  // the box is still opening
    h.RunFor(1);
    EXPECT_FLOAT_EQ(StoredGold(), 1500);
    EXPECT_EQ(StoredPlayer().bigGiftPieces, 1);  // written with the gold
    EXPECT_EQ(StoredPlayer().bigPieces, 5);
    int goldEvents = 0;
    // Adds 1 for each event that matches both name and amount, so a second payment would show as
    // 2.
    for (const auto& e : h.fakes.analytics->events)
        goldEvents += e.name == "event_gold" && e.Int("in_pieces") == 1500;
    EXPECT_EQ(goldEvents, 1);

    // Opened again, and after a restart on the saved records: no second gift.
    Collection().ExitDialog();
    h.RunFrames(1);
    OpenCollection();
    h.RunFor(5);
    // Reloading the menu scene stands for the restart; bigGiftPieces, saved together with the
    // gold, is what must hold the gift back.
    h.runtime().LoadSceneNow(game::kSceneMenu);
    h.RunFrames(1);
    OpenCollection();
    h.RunFor(5);
    EXPECT_FLOAT_EQ(StoredGold(), 1500);
}

// All five pictures are counted but the gift is still owed, as after a visit cut short.
TEST_F(CollectionTest, AGiftClosedBeforeItPaidIsPaidOnTheNextShowing) {
    OpenWithPieces({{6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}}, {.level = 39, .chapterUnlock = 4});
    Data().playerData.bigPieces = 5;
    OpenCollection();
    // Closes the popup before the payment falls due; the 3 seconds after it show that closing
    // stops the sequence instead of letting it pay in the background.
    h.RunFor(1.5);
    Collection().ExitDialog();
    h.RunFor(3);
    EXPECT_FLOAT_EQ(StoredGold(), 0);
    OpenCollection();
    // The second showing finds the gift still unpaid and runs it from the start.
    h.RunFor(4);
    EXPECT_FLOAT_EQ(StoredGold(), 1500);
}

}  // namespace
