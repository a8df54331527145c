/*
 * Sends a press through the kept manager's own checks; without a manager nothing happens.
 */
#include "game/core/button_sound_click.h"

#include "game/core/audio_manager.h"

namespace game {

void ButtonSoundClick::OnPointerDown(const engine::PointerEventData&) {
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Instance->Btn_Click);
}

}  // namespace game
