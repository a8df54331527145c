// The jigsaw board played through the pointer: taking, snapping and returning pieces, one drag
// at a time, the two stages of each chapter, the ending and the first completion's gold.
#include <gtest/gtest.h>

#include "game/pieces/piece_content.h"
#include "game/pieces/piece_rule.h"
#include "tests/game/pieces/pieces_fixture.h"

namespace {

using piecestest::PiecesTest;

// Adds to the shared fixture a way to bring one chapter's board up, and readers for the stored
// record and for a piece's place on the board.
class JigsawTest : public PiecesTest {
  protected:
    // Gives chapter c a full set of six pieces with the given miniGame mark and marks the chapters
    // before it 2, already counted into the big collection. The collection popup is shown for a
    // frame and closed before the board opens, and the half second at the end lets the board
    // settle before a drag.
    void OpenChapter(int c, int miniGame = 0) {
        std::vector<piecestest::ChapterPieces> chapters(c + 1, {6, 2});
        chapters[c] = {6, miniGame};
        // The level follows the chapter: 7 for chapter 0, 15 for chapter 1, 23 for chapter 2.
        OpenWithPieces(chapters, {.level = 7 + 8 * c, .chapterUnlock = c});
        game::PopupManager::Instance->SpawnPopup(game::PopupType::PopupPieceCollection);
        h.RunFrames(1);
        game::PopuPieceCollection::Instance->GetComponent<game::PopupInit>()->ExitDialog();
        OpenBoard(c);
        h.RunFor(0.5);
    }
    // Decodes the record from the settings rather than the live data, so a change that was never
    // saved does not count.
    int StoredMiniGame(int c) {
        game::ChapterData saved;
        game::FromJson(h.settings.GetString(game::PlayerPrefManager::ChapterDataKey(c)), saved);
        return saved.miniGame;
    }
    static engine::Vec3 Local(int c, int id) { return PieceObj(c, id)->transform.localPosition; }
    // Compares x and y to within half a unit and leaves z out.
    static void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 0.5f);
        EXPECT_NEAR(a.y, b.y, 0.5f);
    }
};

// DragTo keeps the pointer down, so what is checked before Release happens with the piece still
// held.
TEST_F(JigsawTest, APieceOverItsSlotSnapsAtOnceWithoutBeingLetGo) {
    OpenChapter(0);
    const engine::Vec3 slot =
        Board(0).gameObject()->Find("CowPieces/Slot0")->transform.localPosition;
    DragTo(0, 0, SlotAt(0, 0));
    EXPECT_TRUE(PieceOf(0, 0).isDone);
    // A placed piece can no longer be moved, which is why the later release cannot send it back to
    // the tray.
    EXPECT_FALSE(PieceOf(0, 0).canMove);
    h.RunFor(0.6);
    ExpectNear(Local(0, 0), slot);
    EXPECT_NEAR(PieceObj(0, 0)->transform.localScale.x, 1, 1e-3);  // chapter 0 places at 1
    h.Release();
    h.RunFor(0.6);
    ExpectNear(Local(0, 0), slot);  // letting go changes nothing
    EXPECT_EQ(Board(0).count, 1);
}

// The same piece goes through the three cases in turn; each must bring it back fully, or the next
// would start from the wrong place.
TEST_F(JigsawTest, APieceLetGoOffItsSlotReturnsToItsStartAtTrayScale) {
    OpenChapter(0);
    // Copied before the first drag, so all three returns are measured against the same start.
    const engine::Vec3 start = PieceOf(0, 0).posInit;
    struct Case {
        const char* where;
        engine::Vec2 to;
    };
    // The midpoint of slots 1 and 2, neither of which belongs to piece 0.
    const engine::Vec2 between = (SlotAt(0, 1) + SlotAt(0, 2)) / 2;
    for (const Case& c :
         {Case{"over a wrong slot", SlotAt(0, 1)}, Case{"between two slots", between},
          Case{"outside the board", {1500, 100}}}) {
        DragTo(0, 0, c.to);
        EXPECT_FALSE(PieceOf(0, 0).isDone) << c.where;
        // Still held: isHit marks the dragged piece and is cleared once the release has run its
        // course.
        EXPECT_TRUE(PieceOf(0, 0).isHit) << c.where;
        h.Release();
        h.RunFor(0.5);
        ExpectNear(Local(0, 0), start);
        // 0.8 is the tray scale, so the piece has shrunk back as well as moved back.
        EXPECT_NEAR(PieceObj(0, 0)->transform.localScale.x, 0.8f, 1e-3) << c.where;
        EXPECT_FALSE(PieceOf(0, 0).isHit);
    }
    EXPECT_EQ(Board(0).count, 0);
}

TEST_F(JigsawTest, OneDragAtATimeTheOtherPiecesStayLockedUntilRelease) {
    OpenChapter(0);
    const engine::Vec3 other = Local(0, 1);
    // Held on piece 0 and moved across piece 1: piece 1 stays where it lies.
    DragTo(0, 0, ScreenOf(PieceObj(0, 1)));
    EXPECT_TRUE(PieceOf(0, 0).isHit);
    // While one piece is held, isPick is set on the others and keeps them from being taken; isHit
    // stays with the held one.
    EXPECT_TRUE(PieceOf(0, 1).isPick);
    EXPECT_FALSE(PieceOf(0, 1).isHit);
    // Brings piece 0 over piece 1's slot: piece 1 neither moves nor counts as placed.
    h.MoveTo(SlotAt(0, 1));
    h.RunFrames(2);
    ExpectNear(Local(0, 1), other);
    EXPECT_FALSE(PieceOf(0, 1).isDone);
    h.Release();
    h.RunFrames(1);
    EXPECT_FALSE(PieceOf(0, 1).isPick);
    // Placing piece 1 now shows that the release lifted its lock, not just its flag.
    Place(0, 1);
    EXPECT_TRUE(PieceOf(0, 1).isDone);
}

// Takes the parameter through WithParamInterface because JigsawTest is already a gtest fixture;
// TestWithParam would bring in a second Test base.
class JigsawStagesTest : public JigsawTest, public ::testing::WithParamInterface<int> {};

TEST_P(JigsawStagesTest, TheSecondStageOpensAfterTheFirstAndTheBoardFinishesAtItsTotal) {
    {
        const int c = GetParam();
        OpenChapter(c);
        // tar1 is the number of pieces in the first stage and tar2 the total over both, so ids
        // from tar1 to tar2 - 1 belong to piecesHide.
        const game::PuzzleStages stages = *game::StagesOf(c);
        game::PuzzleManager& board = Board(c);
        ASSERT_EQ(int(board.pieces.size()), stages.tar1);
        ASSERT_EQ(int(board.pieces.size() + board.piecesHide.size()), stages.tar2);
        for (int id = 0; id < stages.tar1; ++id) {
            // Checked before each placement: the second stage must stay hidden until the last
            // piece of the first is in.
            EXPECT_FALSE(board.piecesHide.front()->activeSelf());
            Place(c, id);
        }
        h.RunFor(1.6);
        EXPECT_TRUE(board.piecesHide.front()->activeSelf());
        // The new pieces come in at tray scale, as the first ones did.
        EXPECT_NEAR(board.piecesHide.front()->transform.localScale.x, 0.8f, 1e-3);
        EXPECT_TRUE(board.circle1->activeSelf());
        // The marker inside the circles has moved on: lit in circle1, off in circle.
        EXPECT_TRUE(board.circle1->children().front()->activeSelf());
        EXPECT_FALSE(board.circle->children().front()->activeSelf());
        for (int id = stages.tar1; id < stages.tar2; ++id) Place(c, id);
        EXPECT_EQ(board.count, stages.tar2);
        EXPECT_TRUE(board.circle2->activeSelf());
        // The close button goes with the last piece, leaving the ending to run to its done button.
        EXPECT_FALSE(board.btnX->activeSelf());
        // Chapter 0 grows a placed piece to full size; the other chapters keep it at 0.8.
        const float placed = c == 0 ? 1.0f : 0.8f;
        EXPECT_NEAR(PieceObj(c, 0)->transform.localScale.x, placed, 1e-3);
        // The waits add up: the animation is on 2 seconds after the last piece, and the reward has
        // grown to full size with its button by 4.5 seconds.
        h.RunFor(2);
        EXPECT_TRUE(board.animCow->activeSelf());
        h.RunFor(2.5);
        EXPECT_NEAR(board.reward->transform.localScale.x, 1, 1e-2);
        EXPECT_TRUE(board.btnDone->activeSelf());
    }
}

// Range leaves out its upper end, so the chapters run from 0 to kJigsawChapters - 1.
INSTANTIATE_TEST_SUITE_P(Chapters, JigsawStagesTest, ::testing::Range(0, game::kJigsawChapters));

// Follows miniGame through its steps: 0 before the finish, 1 once the reward is taken, 2 when the
// collection has counted the picture.
TEST_F(JigsawTest, TheFirstCompletionPaysOnceAndTheNextOnlyLeadsBackToTheCollection) {
    OpenChapter(0);
    for (int id = 0; id < 6; ++id) Place(0, id);
    h.RunFor(5);
    game::PuzzleManager& board = Board(0);
    const int gold = game::CurrentPieceContent().boards[0].rwdGold;
    // With a reward of 0 the checks on paying once would pass without proving anything.
    ASSERT_GT(gold, 0);
    Tap("MiniGameCanvas/MiniGame0/ButtonDone");
    EXPECT_EQ(StoredMiniGame(0), 1);  // the mark and the gold are stored in the same frame
    EXPECT_FLOAT_EQ(SavedGold(), float(gold));
    EXPECT_FALSE(board.btnDone->activeSelf());
    EXPECT_EQ(Logged("minigame_done_0"), 1);
    EXPECT_EQ(Logged("play_piece"), 1);
    // The board stays up for about three seconds after the tap before it gives way to the
    // collection, which then needs time of its own to count the picture.
    h.RunFor(3.1);
    EXPECT_FALSE(board.gameObject()->activeSelf());
    EXPECT_TRUE(CollectionOpen());
    h.RunFor(3);
    EXPECT_EQ(StoredMiniGame(0), 2);  // counted into the big collection

    // A new menu visit: the board is as authored again; finishing it pays nothing.
    Reopen();
    h.RunFor(0.5);
    OpenBoard(0);
    h.RunFor(0.5);
    EXPECT_EQ(Board(0).count, 0);
    for (int id = 0; id < 6; ++id) Place(0, id);
    h.RunFor(5);
    // The reward stays at scale 0 on a repeat, so nothing is offered.
    EXPECT_NEAR(Board(0).reward->transform.localScale.x, 0, 1e-3);
    Tap("MiniGameCanvas/MiniGame0/ButtonDone");
    // Two frames are enough this time, as there is no payout to wait for before the board closes.
    h.RunFrames(2);
    // Still the single reward, not twice the amount.
    EXPECT_FLOAT_EQ(SavedGold(), float(gold));
    EXPECT_EQ(Logged("minigame_done_0"), 1);
    EXPECT_FALSE(Board(0).gameObject()->activeSelf());
    EXPECT_TRUE(CollectionOpen());
}

// Closing only hides the board, so its state lasts for as long as the menu does; a new menu visit,
// as in the test above, starts it over.
TEST_F(JigsawTest, ClosingMidGameHidesTheBoardAndReopeningKeepsThePiecesPlaced) {
    OpenChapter(0);
    Place(0, 0);
    Tap("MiniGameCanvas/MiniGame0/ButtonClose");
    EXPECT_FALSE(Board(0).gameObject()->activeSelf());
    EXPECT_FALSE(Menu().isEffectDone);
    OpenBoard(0);
    h.RunFor(0.4);
    EXPECT_TRUE(PieceOf(0, 0).isDone);
    EXPECT_EQ(Board(0).count, 1);
    // One piece of the set is placed, so the board is unfinished and can still be closed.
    EXPECT_TRUE(Board(0).btnX->activeSelf());
}

}  // namespace
