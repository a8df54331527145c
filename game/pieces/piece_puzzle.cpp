/*
 * Drags jigsaw pieces with the pointer, each piece polling the input in its own Update. The pieces
 * agree through two shared delegates: the piece taken announces its number, which locks the
 * others, and letting go broadcasts false, which frees them. A piece let go before it is done
 * springs back to the place recorded in Start.
 */
#include "game/pieces/piece_puzzle.h"

#include <string>

#include "engine/input/pointer.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tween.h"
#include "game/core/delegate_manager.h"

namespace game {

// The home position is recorded once, so a later call cannot take a dragged position for it.
void PiecePuzzle::Start() {
    if (!started_) posInit = transform().localPosition;
    started_ = true;
}

void PiecePuzzle::OnEnable() {
    DelegateManager::dlgpickPieces += {this, &PiecePuzzle::ReceivedPick};
    DelegateManager::dlgBoolState += {this, &PiecePuzzle::ReceivedBoolState};
}

void PiecePuzzle::OnDisable() {
    DelegateManager::dlgpickPieces -= {this, &PiecePuzzle::ReceivedPick};
    DelegateManager::dlgBoolState -= {this, &PiecePuzzle::ReceivedBoolState};
    // A board closed mid-drag puts the piece back: nothing stays held.
    if (isHit && !isDone) {
        transform().localPosition = posInit;
        isHit = false;
    }
}

// The announcement reaches the piece that sent it as well, so that piece skips its own number and
// stays free to move.
void PiecePuzzle::ReceivedPick(int id) {
    if (id != Id) isPick = true;
}

void PiecePuzzle::ReceivedBoolState(bool state) {
    isPick = state;
}

void PiecePuzzle::Update() {
    if (!canMove || isPick || isDone) return;
    // The board lives on a canvas, whose world is the screen: the pointer is already there.
    const engine::Vec2 p = engine::Input::mousePosition();
    if (engine::Input::GetMouseButton()) {
        if (isHit) {
            transform().SetPosition({p.x, p.y, 0});
        } else {
            // The body under the pointer must carry this piece's number as its name: piece 3
            // answers to a body named "3". Pieces lying elsewhere therefore ignore the press.
            engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint(p);
            if (hit && hit->gameObject()->name == std::to_string(Id)) {
                transform().SetPosition({p.x, p.y, 0});
                DelegateManager::CallDlgPickPieces(Id);
                isHit = true;
                transform().SetAsLastSibling();  // the piece in hand draws above the others
                engine::Tween::Scale(transform(), {scalePress.x, scalePress.y, 1}, kPressSeconds)
                    .SetEase(engine::Ease::Spring);
            }
        }
    }
    if (engine::Input::GetMouseButtonUp()) {
        if (!isDone) {
            transform().localPosition = posInit;
            // A piece scaled to zero is hidden, and the tween back to tray size would make it
            // appear again.
            if (transform().localScale.x != 0)
                engine::Tween::Scale(transform(), kTrayScale, kPressSeconds)
                    .SetEase(engine::Ease::Spring);
        }
        isPick = false;
        // Frees the pieces that ReceivedPick locked; without it they would stay locked after this
        // drag.
        DelegateManager::CallDlgBoolState(false);
        isHit = false;
    }
}

}  // namespace game
