#pragma once
// The game's sound through SDL_mixer: overlapping one-shots on free channels and the music on a
// channel of its own. It only obeys: the audio behaviours decide what plays and what is muted.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/synth.h"
#include "engine/audio/audio_backend.h"

namespace app::desktop {

class SdlAudio : public engine::AudioBackend {
  public:
    // Opens the mixer (SDL's audio must be initialised); null, with SDL's reason, when it fails.
    static std::unique_ptr<SdlAudio> Open(std::string* error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Makes the clips now, so the first play of each is instant, and registers their lengths
    // with engine::AudioClips. A clip first asked for later is made then.
    void Prepare(const std::vector<std::string>& oneShots, const std::vector<std::string>& music);

    void PlayOneShot(const std::string& clip, float volume) override;
    void PlayMusic(const std::string& clip, bool loop, float volume) override;
    void SetMusicMuted(bool muted) override;
    void SetMusicPaused(bool paused) override;
    void StopMusic() override;

  private:
    SdlAudio() = default;
    struct Clip {
        SampleBuffer samples;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* Chunk(const std::string& clip, bool music);
    void ApplyMusicVolume();

    std::map<std::string, std::unique_ptr<Clip>> clips_;
    float musicVolume_ = 1;
    bool musicMuted_ = false;
};

}  // namespace app::desktop
