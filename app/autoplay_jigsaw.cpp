/*
 * Takes the autoplay through the jigsaw: a complete set is opened from the piece collection, its
 * pieces are dragged onto their slots, and the finished picture is collected. A whole drag is
 * worked out at once into drag_, then handed out one pointer state a call, with dragNext_ as the
 * place in it. Next looks for a menu tap only when there is no drag to give.
 */
#include <string>

#include "app/autoplay.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_manager.h"
#include "game/core/popup_init.h"
#include "game/core/popup_manager.h"
#include "game/home/chapter_manager.h"
#include "game/pieces/piece_puzzle.h"
#include "game/pieces/popup_piece_collection.h"
#include "game/pieces/puzzle_manager.h"
#include "game/pieces/puzzle_slot.h"

namespace app {

namespace {

constexpr int kDragFrames = 24;
constexpr int kHoldFrames = 8;
constexpr int kSettleFrames = 40;

game::PuzzleManager* OpenBoard() {
    game::ChapterManager* chapters = game::ChapterManager::Instance;
    if (!chapters) return nullptr;
    for (engine::GameObject* board : chapters->miniGame)
        if (board && board->activeInHierarchy()) return board->GetComponent<game::PuzzleManager>();
    return nullptr;
}

engine::Vec2 ScreenOf(engine::GameObject* obj) {
    const engine::Vec3 at = obj->transform.position();  // a canvas's world is the screen
    return {at.x, at.y};
}

}  // namespace

// A drag under way is played to its end before the popups and the board are looked at again, so
// the press is followed by its release.
std::optional<engine::PointerState> Autoplay::OverJigsaw() {
    if (dragNext_ < drag_.size()) return drag_[dragNext_++];
    drag_.clear();
    dragNext_ = 0;
    // No piece is picked up under a popup that opened over the board.
    if (game::PopupManager::Instance && game::PopupManager::Instance->statePP > 0)
        return std::nullopt;
    game::PuzzleManager* board = OpenBoard();
    // The board still growing in: its pieces are not where they will be.
    if (!board || board->transform().localScale.x < board->transform().localScale.y - 0.001f)
        return std::nullopt;
    std::vector<engine::GameObject*> all = board->pieces;
    all.insert(all.end(), board->piecesHide.begin(), board->piecesHide.end());
    for (engine::GameObject* obj : all) {
        auto* piece = obj ? obj->GetComponent<game::PiecePuzzle>() : nullptr;
        if (!piece || !obj->activeInHierarchy() || piece->isDone || !piece->canMove ||
            obj->transform.localScale.x < 0.79f)
            continue;
        // The slot is matched by Id below the piece's own parent. The last match is kept, and a
        // piece with none is passed over.
        engine::GameObject* slot = nullptr;
        for (auto* s :
             obj->transform.parent()->gameObject()->GetComponentsInChildren<game::Piece>())
            if (s->Id == piece->Id) slot = s->gameObject();
        if (!slot) continue;
        const engine::Vec2 from = ScreenOf(obj);
        const engine::Vec2 to = ScreenOf(slot);
        engine::Log("AUTOPLAY: jigsaw: dragging piece " + std::to_string(piece->Id));
        // Both ends count, which gives 25 states: from x 100 to x 340 the pointer moves 10 a frame
        // and is on the slot at i = 24. Without the cast the whole-number division would give 0
        // until that last step.
        for (int i = 0; i <= kDragFrames; ++i)
            drag_.push_back({true, from + (to - from) * (float(i) / kDragFrames)});
        // Held still on the slot first, then let go at the same point.
        for (int i = 0; i < kHoldFrames; ++i) drag_.push_back({true, to});
        for (int i = 0; i < kSettleFrames; ++i) drag_.push_back({false, to});
        return drag_[dragNext_++];
    }
    return std::nullopt;
}

// Leaves *open alone when there is no board, so the caller sets it false first.
std::optional<engine::Vec2> Autoplay::ReadyBoardTap(std::string* what, bool* open) {
    game::PuzzleManager* board = OpenBoard();
    if (!board) return std::nullopt;
    *open = true;
    if (board->btnDone && board->btnDone->activeInHierarchy()) {
        *what = "Collect of the finished jigsaw";
        return Centre(board->btnDone);
    }
    return std::nullopt;
}

// With neither a point nor *wait the caller goes on to close the popup, which is how a collection
// with nothing to play is left.
std::optional<engine::Vec2> Autoplay::ReadyCollectionTap(std::string* what, bool* wait) {
    game::PopupManager* popups = game::PopupManager::Instance;
    engine::GameObject* popup =
        popups ? popups->FindPopup(game::PopupType::PopupPieceCollection) : nullptr;
    if (!popup || !popup->activeInHierarchy()) return std::nullopt;
    auto* collection = popup->GetComponent<game::PopuPieceCollection>();
    game::DataManager* data = game::DataManager::Instance;
    if (!collection || !data) return std::nullopt;
    auto* init = popup->GetComponent<game::PopupInit>();
    if (init && init->root && init->root->transform.localScale.x < 0.999f * init->scaleRoot.x) {
        *wait = true;
        return std::nullopt;
    }
    if (collection->busy()) {
        *wait = true;
        return std::nullopt;
    }
    for (const auto& entry : collection->pieceChapters) {
        // Ids past the end of the chapter data are skipped before they can index it.
        if (entry.Id >= int(data->listChapterData.size())) continue;
        const game::ChapterData& chapter = data->listChapterData[entry.Id];
        // In a set of 9 pieces, 8 unlocked are passed over and 9 go on.
        if (chapter.piecesUnlock < chapter.numPieces || chapter.miniGame != 0) continue;
        if (!entry.unlockItem || !entry.unlockItem->activeInHierarchy()) continue;
        *what = "the complete set of chapter " + std::to_string(entry.Id);
        return Centre(entry.unlockItem->transform.parent()->gameObject());
    }
    return std::nullopt;
}

}  // namespace app
