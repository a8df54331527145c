/*
 * Plays the game's sound effects through one source, gated by the stored sound switch and the time
 * scale. One table ties each clip slot to its clip name and length; filling the slots and
 * registering the clips both walk it, so the two cannot disagree on a name. Callers pass a slot's
 * text to the play methods, and nothing is heard from a manager that has no source. The switches
 * hold 1 for off and are read afresh at each play.
 */
#include "game/core/audio_manager.h"

#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "game/core/player_pref_manager.h"
#include "game/core/long_lived_service.h"

namespace game {

namespace {

// Pairs a member pointer with a clip, so one loop can fill the slots of any manager: the "ufo" row
// writes its name into Uf0.
struct ClipSlot {
    std::string AudioManager::*slot;
    const char* name;
    float seconds;
};

// The game's clips; game/core/AUDIO.md says what each should sound like.
const std::array<ClipSlot, 22>& ClipTable() {
    static const std::array<ClipSlot, 22> table{{
        {&AudioManager::musicBgDefault, "music_bg_default", 32.0f},
        {&AudioManager::Btn_Click, "btn_click", 0.08f},
        {&AudioManager::Draw, "draw", 0.25f},
        {&AudioManager::Run, "run", 1.2f},
        {&AudioManager::Finish, "finish", 0.6f},
        {&AudioManager::HitPlayer, "hit_player", 0.5f},
        {&AudioManager::HitObs, "hit_obs", 0.5f},
        {&AudioManager::UnlockSkin, "unlock_skin", 1.0f},
        {&AudioManager::Win, "win", 1.6f},
        {&AudioManager::Fail, "fail", 1.2f},
        {&AudioManager::Star, "star", 0.4f},
        {&AudioManager::Build, "build", 0.8f},
        {&AudioManager::Coin, "coin", 0.12f},
        {&AudioManager::Cow, "cow", 0.9f},
        {&AudioManager::Throw, "throw", 0.35f},
        {&AudioManager::WowChap3, "wow_chap3", 0.8f},
        {&AudioManager::yeahChap4, "yeah_chap4", 0.7f},
        {&AudioManager::Uf0, "ufo", 1.5f},
        {&AudioManager::Car, "car", 1.0f},
        {&AudioManager::Bus1, "bus1", 1.2f},
        {&AudioManager::Bus2, "bus2", 0.6f},
        {&AudioManager::Fire, "fire", 1.0f},
    }};
    return table;
}

engine::Settings& Store() {
    return engine::Runtime::Current().settings();
}

}  // namespace

// A second copy leaves before it looks for a source. The lookup runs only when none was set, so
// the source given by Create stays.
void AudioManager::Awake() {
    if (!KeepFirstInstance(Instance, this)) return;
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void AudioManager::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void AudioManager::Play(const std::string& clip) {
    if (clip.empty() || !audioSource) return;
    if (Store().GetInt(PlayerPrefManager::Sound) == 1) return;
    // Exactly 1: a paused or slowed game plays no effects.
    if (engine::Time::timeScale != 1.0f) return;
    audioSource->PlayOneShot(clip);
}

// The clip is taken by value because the coroutine outlives the caller's argument, and the
// reference lets the manager be destroyed during the wait without being called afterwards.
engine::Routine AudioManager::PlayWait(std::string clip, float time) {
    engine::ObjectRef<AudioManager> self = this;
    co_await engine::Wait(time);
    // The gates are read now, so a switch made during the wait counts.
    if (AudioManager* live = self.Get()) live->Play(clip);
}

// Only the stored value changes here; an effect already playing is not stopped.
void AudioManager::OnClickSound(bool state) {
    Store().SetInt(PlayerPrefManager::Sound, state ? 1 : 0);
}

void AudioManager::OnClickMusic(bool state) {
    Store().SetInt(PlayerPrefManager::Music, state ? 1 : 0);
}

void AudioManager::AssignDefaultClips() {
    for (const ClipSlot& c : ClipTable()) this->*c.slot = c.name;
}

void AudioManager::RegisterClips() {
    for (const ClipSlot& c : ClipTable())
        if (!engine::AudioClips::Has(c.name)) engine::AudioClips::Register(c.name, c.seconds);
}

AudioManager* AudioManager::Create() {
    {
        // The slots are filled before the manager wakes.
        engine::BuildScope scope;
        engine::GameObject* obj = engine::GameObject::Create("AudioManager");
        auto* manager = obj->AddComponent<AudioManager>();
        manager->audioSource = obj->AddComponent<engine::AudioSource>();
        manager->AssignDefaultClips();
    }
    // A copy made while one lives has destroyed itself; the kept one answers.
    return Instance;
}

}  // namespace game
