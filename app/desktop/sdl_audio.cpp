#include "app/desktop/sdl_audio.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace app::desktop {

namespace {
constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;

int MixVolume(float volume) {
    return int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* error) {
    if (Mix_OpenAudio(kSynthRate, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("AUDIO: cannot open the mixer: ") + Mix_GetError();
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // One-shots never take the music's channel.
    Mix_ReserveChannels(1);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip->chunk);
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudio::Chunk(const std::string& name, bool music) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second->chunk;
    auto clip = std::make_unique<Clip>();
    clip->samples = music ? SynthesizeMusic() : SynthesizeClip(name);
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                    Uint32(clip->samples.size() * sizeof(std::int16_t)));
    if (!clip->chunk)
        engine::Log(std::string("AUDIO: cannot make clip ") + name + ": " + Mix_GetError());
    engine::AudioClips::Register(name, BufferSeconds(clip->samples));
    Mix_Chunk* chunk = clip->chunk;
    clips_[name] = std::move(clip);
    return chunk;
}

void SdlAudio::Prepare(const std::vector<std::string>& oneShots,
                       const std::vector<std::string>& music) {
    for (const std::string& name : oneShots) Chunk(name, false);
    for (const std::string& name : music) Chunk(name, true);
}

void SdlAudio::PlayOneShot(const std::string& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip, false);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    // Every channel busy: the sound is dropped, as a phone drops it.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::PlayMusic(const std::string& clip, bool loop, float volume) {
    Mix_Chunk* chunk = Chunk(clip, true);
    musicVolume_ = volume;
    ApplyMusicVolume();
    if (chunk) Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
}

void SdlAudio::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    ApplyMusicVolume();
}

void SdlAudio::SetMusicPaused(bool paused) {
    if (paused)
        Mix_Pause(kMusicChannel);
    else
        Mix_Resume(kMusicChannel);
}

void SdlAudio::StopMusic() {
    Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::ApplyMusicVolume() {
    // Muted music keeps playing at no volume, so it keeps its place.
    Mix_Volume(kMusicChannel, musicMuted_ ? 0 : MixVolume(musicVolume_));
}

}  // namespace app::desktop
