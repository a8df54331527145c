/*
 * Starts one endless tween: the upward slide jumps back to its start on each loop, while the local
 * swing runs back and forth.
 */
#include "game/gameplay/hand.h"

#include "engine/tween/tween.h"

namespace game {

void Hand::Move() {
    if (isMoveY) {
        engine::Tween::MoveY(gameObject()->transform, posEnd, kMoveYSeconds)
            .SetDelay(delay)
            .SetLoops(-1, engine::LoopType::Restart);
        return;
    }
    engine::Tween::LocalMove(gameObject()->transform, value, timeMove)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
