/*
 * Moves the bus with two tweens: Start drives it to its stop, and a won game state sends it away.
 * The win handler runs only while the component is enabled, since OnEnable and OnDisable add and
 * remove it in pairs.
 */
#include "game/gameplay/bus_move.h"

#include "engine/render/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/delegate_manager.h"
#include "game/gameplay/gameplay_sound.h"

namespace game {

void BusMove::Start() {
    Anim("run");
    engine::Tween::LocalMove(transform(), posMove, time).OnComplete([this] {
        Anim("idle");
        if (posHit) posHit->SetActive(true);
        PlaySlot(&AudioManager::Bus1);
    });
}

void BusMove::OnEnable() {
    DelegateManager::dlgGameState += {this, &BusMove::GameState};
}

void BusMove::OnDisable() {
    DelegateManager::dlgGameState -= {this, &BusMove::GameState};
}

void BusMove::GameState(bool state) {
    if (!state) return;
    Anim("run");
    StartRoutine(ComeHome());
    // A positive x scale leaves towards -5 and a mirrored one towards 5.
    x = transform().localScale.x > 0 ? -kLeaveX : kLeaveX;
    engine::Tween::LocalMove(transform(), {x, posMoveEnd.y, 0}, time).SetDelay(kLeaveDelay);
}

void BusMove::MoveStop() {
    engine::Tween::Kill(gameObject());
}

void BusMove::Anim(const char* name) {
    if (busAnim) busAnim->SetAnimation(0, name, true);
}

// The waits add up, so the three appear 0.3, 0.4 and 0.5 seconds after the win, before the bus
// leaves at 1.5.
engine::Routine BusMove::ComeHome() {
    co_await engine::Wait(0.3);
    if (objGirl) objGirl->SetActive(true);
    co_await engine::Wait(0.1);
    if (objBook) objBook->SetActive(true);
    co_await engine::Wait(0.1);
    if (objBall) objBall->SetActive(true);
}

}  // namespace game
