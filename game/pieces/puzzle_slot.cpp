/*
 * Snaps a dragged piece onto its slot and reports the placement to the board. The trigger handler
 * filters contacts by number, collider and drag state, then locks the piece, tweens it into place
 * and starts the board's Finish with the current chapter's targets.
 */
#include "game/pieces/puzzle_slot.h"

#include <charconv>
#include <string>

#include "engine/physics/box_collider_2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/core/delegate_manager.h"
#include "game/pieces/piece_puzzle.h"
#include "game/pieces/piece_rule.h"
#include "game/pieces/popup_piece_collection.h"
#include "game/pieces/puzzle_manager.h"

namespace game {

namespace {

// The whole name must be a number: "12" gives 12, while "12a" and an empty name fail. "12a" still
// writes 12 into value, so use it only after a true result.
bool NameIsNumber(const std::string& name, int& value) {
    const char* end = name.data() + name.size();
    auto [at, ec] = std::from_chars(name.data(), end, value);
    return ec == std::errc() && at == end && !name.empty();
}

}  // namespace

void Piece::OnTriggerEnter2D(engine::BoxCollider2D* other) {
    int number = -1;
    if (!other || !NameIsNumber(other->gameObject()->name, number) || number != Id) return;
    auto* collider = other->gameObject()->GetComponent<PieceCollider>();
    if (!collider || !collider->pieceRoot) return;
    PiecePuzzle* piece = collider->pieceRoot;
    // Only the piece in the player's hand snaps: a piece lying over its slot waits to be taken.
    if (!piece->isHit || piece->isDone) return;
    if (body) body->enabled = false;

    const int chapter = PopuPieceCollection::CurrentId();
    // Ends any tween still running on the piece, which would otherwise pull against the snap.
    engine::Tween::Kill(piece->transform());
    engine::Tween::Scale(piece->transform(), chapter == 0 ? 1.0f : 0.8f, kSnapSeconds);
    engine::Tween::LocalMove(piece->transform(), transform().localPosition, kSnapSeconds);
    piece->canMove = false;
    // Set before Finish is started, because Finish skips placed pieces by this flag and would
    // otherwise rescale this one.
    piece->isDone = true;
    piece->isHit = false;
    if (piece->body) piece->body->enabled = false;
    other->enabled = false;
    // The piece draws above the slot: it is the later sibling in the board's tree.
    piece->gameObject()->transform.SetAsLastSibling();

    DelegateManager::CallDlgBoolState(false);
    // A chapter without stage targets still snaps its pieces, but the board counts nothing.
    if (auto stages = StagesOf(chapter); stages && board)
        StartRoutine(board->Finish(stages->tar1, stages->tar2));
    StartRoutine(HideOutline());
}

engine::Routine Piece::HideOutline() {
    co_await engine::Wait(kSnapSeconds);
    transform().localScale = {0, 0, 0};
}

}  // namespace game
