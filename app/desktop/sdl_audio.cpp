#include "app/desktop/sdl_audio.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace app::desktop {

namespace {
constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;
constexpr int kMixFrames = 2048;

int MixVolume(float volume) {
    return int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* error) {
    // Exactly this format (no changes allowed): SDL converts for the device, so the clips'
    // samples always match the mixer's. Mixed 2048 frames at a time (46 ms): the mixer's thread
    // wakes about 22 times a second instead of 43, which a level left alone notices, and a
    // sound still starts well within a tap's feel.
    if (Mix_OpenAudioDevice(kSynthRate, AUDIO_S16SYS, 1, kMixFrames, nullptr, 0) != 0) {
        if (error) *error = std::string("AUDIO: cannot open the mixer: ") + Mix_GetError();
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // One-shots never take the music's channel.
    Mix_ReserveChannels(1);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (worker_.joinable()) worker_.join();
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip->chunk);
    Mix_CloseAudio();
}

void SdlAudio::Work() {
    for (std::size_t i = 0;; ++i) {
        Clip* clip = nullptr;
        std::string name;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_ || i >= order_.size()) return;
            name = order_[i];
            clip = clips_[name].get();
            // Played already, and so made on the main thread.
            if (clip->state != State::Queued) continue;
            clip->state = State::Making;
        }
        SampleBuffer samples = clip->music ? SynthesizeMusic() : SynthesizeClip(name);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            clip->samples = std::move(samples);
            clip->state = State::Made;
        }
        made_.notify_all();
    }
}

void SdlAudio::Prepare(const std::vector<std::string>& oneShots,
                       const std::vector<std::string>& music) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto queue = [this](const std::string& name, bool isMusic) {
        if (clips_.count(name)) return;
        auto clip = std::make_unique<Clip>();
        clip->music = isMusic;
        clip->state = State::Queued;
        std::size_t frames = isMusic ? MusicFrames() : ClipFrames(name);
        engine::AudioClips::Register(name, float(frames) / float(kSynthRate));
        clips_[name] = std::move(clip);
        order_.push_back(name);
    };
    // The music is wanted from the first scene on; one-shots only once something happens.
    for (const std::string& name : music) queue(name, true);
    for (const std::string& name : oneShots) queue(name, false);
    if (!worker_.joinable() && !order_.empty()) worker_ = std::thread(&SdlAudio::Work, this);
}

void SdlAudio::Settle() {
    std::unique_lock<std::mutex> lock(mutex_);
    made_.wait(lock, [this] {
        return std::all_of(clips_.begin(), clips_.end(),
                           [](const auto& c) { return c.second->state == State::Made; });
    });
}

Mix_Chunk* SdlAudio::Chunk(const std::string& name, bool music, bool wait) {
    Clip* clip = nullptr;
    bool makeHere = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        auto it = clips_.find(name);
        if (it == clips_.end()) {
            auto made = std::make_unique<Clip>();
            made->music = music;
            made->state = State::Making;
            clip = made.get();
            clips_[name] = std::move(made);
            makeHere = true;
        } else {
            clip = it->second.get();
            if (clip->chunk) return clip->chunk;
            if (clip->state == State::Queued) {
                clip->state = State::Making;
                makeHere = true;
            } else if (clip->state == State::Making) {
                if (!wait) return nullptr;
                made_.wait(lock, [clip] { return clip->state == State::Made; });
            }
        }
    }
    if (makeHere) {
        SampleBuffer samples = clip->music ? SynthesizeMusic() : SynthesizeClip(name);
        std::lock_guard<std::mutex> lock(mutex_);
        clip->samples = std::move(samples);
        clip->state = State::Made;
        engine::AudioClips::Register(name, BufferSeconds(clip->samples));
    }
    made_.notify_all();
    // Made now, and nothing writes the samples again.
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                    Uint32(clip->samples.size() * sizeof(std::int16_t)));
    if (!clip->chunk)
        engine::Log(std::string("AUDIO: cannot make clip ") + name + ": " + Mix_GetError());
    return clip->chunk;
}

void SdlAudio::PlayOneShot(const std::string& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip, false);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    // Every channel busy: the sound is dropped, as a phone drops it.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::PlayMusic(const std::string& clip, bool loop, float volume) {
    musicVolume_ = volume;
    ApplyMusicVolume();
    Mix_Chunk* chunk = Chunk(clip, true, false);
    if (!chunk) {
        // Still being made: it starts as soon as it is.
        waitingMusic_ = Waiting{clip, loop};
        return;
    }
    waitingMusic_.reset();
    Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
    if (musicPaused_) Mix_Pause(kMusicChannel);
}

void SdlAudio::Update() {
    if (!waitingMusic_) return;
    Waiting w = *waitingMusic_;
    if (Mix_Chunk* chunk = Chunk(w.clip, true, false)) {
        waitingMusic_.reset();
        Mix_PlayChannel(kMusicChannel, chunk, w.loop ? -1 : 0);
        if (musicPaused_) Mix_Pause(kMusicChannel);
    }
}

void SdlAudio::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    ApplyMusicVolume();
}

void SdlAudio::SetMusicPaused(bool paused) {
    musicPaused_ = paused;
    if (paused)
        Mix_Pause(kMusicChannel);
    else
        Mix_Resume(kMusicChannel);
}

void SdlAudio::StopMusic() {
    waitingMusic_.reset();
    Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::ApplyMusicVolume() {
    // Muted music keeps playing at no volume, so it keeps its place.
    Mix_Volume(kMusicChannel, musicMuted_ ? 0 : MixVolume(musicVolume_));
}

}  // namespace app::desktop
