#include "game/core/music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/settings/settings.h"
#include "game/core/audio_manager.h"
#include "game/core/delegate_manager.h"
#include "game/core/player_pref_manager.h"

namespace game {

namespace {

bool MutedByTheSwitch() {
    return engine::Runtime::Current().settings().GetInt(PlayerPrefManager::Music) == 1;
}

}  // namespace

void Music::Awake() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    // Made before the source wakes (Create adds this behaviour first), so that it plays muted.
    if (audioSource && MutedByTheSwitch()) audioSource->mute = true;
}

void Music::Start() {
    if (MutedByTheSwitch()) ReceivedStateMusic(true);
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

Music* Music::Create() {
    engine::BuildScope scope;
    engine::GameObject* obj = engine::GameObject::Create("Music");
    auto* music = obj->AddComponent<Music>();
    // The effect player holds the game's clip names; without it the scene stays silent.
    if (AudioManager::Instance && !AudioManager::Instance->musicBgDefault.empty())
        music->ListBgMusic = {AudioManager::Instance->musicBgDefault};
    auto* source = obj->AddComponent<engine::AudioSource>();
    if (!music->ListBgMusic.empty()) source->clip = music->ListBgMusic.front();
    source->loop = true;
    source->playOnAwake = true;
    music->audioSource = source;
    return music;
}

}  // namespace game
