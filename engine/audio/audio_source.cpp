/*
 * Turns a source's play, pause and mute state into backend calls. Looping clips go to the single
 * music track, whose current owner all sources share, while other clips play as one-shots timed by
 * a countdown in Update. State is kept even without a backend, so isPlaying also answers in silent
 * runs.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"

namespace engine {

namespace {
AudioBackend* Backend() {
    return Runtime::HasCurrent() ? Runtime::Current().audio() : nullptr;
}

// The source whose clip is on the music track.
ObjectRef<AudioSource>& MusicOwner() {
    static ObjectRef<AudioSource> owner;
    return owner;
}
}  // namespace

bool AudioSource::OwnsMusic() const {
    return MusicOwner() == this;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    // A source whose music was replaced keeps playing_ set, so ownership decides here.
    return asMusic_ ? OwnsMusic() : remaining_ > 0;
}

void AudioSource::Play() {
    if (clip.empty() || !enabled() || !gameObject()->activeInHierarchy()) return;
    AudioBackend* out = Backend();
    // New music replaces the track by itself; only a switch to a one-shot stops it.
    if (!loop) Stop();
    playing_ = true;
    paused_ = false;
    asMusic_ = loop;
    forwardedMute_ = mute;
    if (asMusic_) {
        // Ownership is taken before the backend check, so looping music counts as playing in
        // silent runs too.
        MusicOwner() = this;
        if (!out) return;
        out->PlayMusic(clip, true, volume);
        if (mute) out->SetMusicMuted(true);  // starts silently, keeping its position from now
        return;
    }
    // The countdown runs even when muted: a 0.5 second clip ends after 0.5 seconds of updates,
    // heard or not.
    remaining_ = AudioClips::Length(clip);
    if (out && !mute) out->PlayOneShot(clip, volume);
}

void AudioSource::Stop() {
    // Without the ownership test, a source whose music was replaced would stop its successor's
    // track.
    if (playing_ && asMusic_ && OwnsMusic()) {
        MusicOwner() = nullptr;
        if (AudioBackend* out = Backend()) out->StopMusic();
    }
    playing_ = false;
    paused_ = false;
    remaining_ = 0;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (asMusic_ && OwnsMusic())
        if (AudioBackend* out = Backend()) out->SetMusicPaused(true);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (asMusic_ && OwnsMusic())
        if (AudioBackend* out = Backend()) out->SetMusicPaused(false);
}

void AudioSource::PlayOneShot(const std::string& oneShot, float volumeScale) {
    if (oneShot.empty() || mute || !enabled() || !gameObject()->activeInHierarchy()) return;
    // Leaves the playing state alone; volume 0.5 with scale 0.5 plays at 0.25.
    if (AudioBackend* out = Backend()) out->PlayOneShot(oneShot, volume * volumeScale);
}

void AudioSource::SetMute(bool muted) {
    mute = muted;
    if (muted == forwardedMute_) return;
    forwardedMute_ = muted;
    if (playing_ && asMusic_ && OwnsMusic())
        if (AudioBackend* out = Backend()) out->SetMusicMuted(muted);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // Picks up a mute field set directly rather than through SetMute.
    if (mute != forwardedMute_) SetMute(mute);
    // Sound runs in real time, whatever the game's time scale.
    if (playing_ && !asMusic_ && !paused_) {
        remaining_ -= Time::unscaledDeltaTime;
        if (remaining_ <= 0) playing_ = false;
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
