#include "game/core/music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "game/core/delegate_manager.h"
#include "game/core/player_pref_manager.h"

namespace game {

void Music::Awake() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void Music::Start() {
    if (engine::Runtime::Current().settings().GetInt(PlayerPrefManager::Music) == 1)
        ReceivedStateMusic(true);
}

void Music::OnEnable() {
    DelegateManager::OnStateMusic.Add(this, &Music::ReceivedStateMusic);
}

void Music::OnDisable() {
    DelegateManager::OnStateMusic.Remove(this, &Music::ReceivedStateMusic);
}

void Music::ReceivedStateMusic(bool state) {
    if (audioSource) audioSource->SetMute(state);
}

}  // namespace game
