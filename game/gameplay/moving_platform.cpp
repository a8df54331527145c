/*
 * Starts one drive to the end position on the first walk signal, with a repeating sound until the
 * level is decided.
 */
#include "game/gameplay/moving_platform.h"

#include "engine/render/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/delegate_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_sound.h"

namespace game {

void MovingPlatform::OnEnable() {
    DelegateManager::dlgCanMove += {this, &MovingPlatform::Moving};
}

void MovingPlatform::OnDisable() {
    DelegateManager::dlgCanMove -= {this, &MovingPlatform::Moving};
}

void MovingPlatform::Moving(bool state) {
    // The signal's value is ignored; later signals return here, so neither the tween nor the sound
    // loop starts twice.
    if (count++ != 0) return;
    engine::Tween::LocalMove(transform(), posEnd, time);
    StartRoutine(SoundFx());
}

void MovingPlatform::MoveStop() {
    engine::Tween::Kill(gameObject());
    if (anim) anim->SetAnimation(0, "get hit", false);
}

engine::Routine MovingPlatform::SoundFx() {
    auto playing = [] {
        const GameManager* level = GameManager::Instance;
        return level && !level->isWin && !level->isLose;
    };
    // Checked once per period, so without a GameManager no sound plays at all.
    while (playing()) {
        PlaySlot(&AudioManager::Car);
        co_await engine::Wait(kSoundPeriod);
    }
}

}  // namespace game
