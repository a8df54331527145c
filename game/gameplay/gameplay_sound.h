#pragma once
#include <string>

#include "game/core/audio_manager.h"

namespace game {

// Plays the clip held in one of the effect player's slots; silent when there is no player.
inline void PlaySlot(std::string AudioManager::*slot) {
    if (AudioManager* audio = AudioManager::Instance) audio->Play(audio->*slot);
}

}  // namespace game
