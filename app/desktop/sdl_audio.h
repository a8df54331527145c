#pragma once
// The game's sound through SDL_mixer: overlapping one-shots on free channels and the music on a
// channel of its own. It only obeys: the audio behaviours decide what plays and what is muted.
#include <SDL_mixer.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

    // Registers the clips' lengths with engine::AudioClips at once and makes the sounds on a
    // thread of its own, the music first: start-up does not wait for them. A one-shot played
    // before the thread got to it is made there and then (a few milliseconds); music asked for
    // early starts once it is made (Update). A clip first asked for later is made then.
    void Prepare(const std::vector<std::string>& oneShots, const std::vector<std::string>& music);
    // Once a frame: starts music that was asked for before it was made.
    void Update();
    // Waits until everything Prepare asked for is made (tests).
    void Settle();

    void PlayOneShot(const std::string& clip, float volume) override;
    void PlayMusic(const std::string& clip, bool loop, float volume) override;
    void SetMusicMuted(bool muted) override;
    void SetMusicPaused(bool paused) override;
    void StopMusic() override;

  private:
    SdlAudio() = default;
    enum class State { Queued, Making, Made };
    struct Clip {
        bool music = false;
        State state = State::Made;
        SampleBuffer samples;
        Mix_Chunk* chunk = nullptr;
    };
    // The chunk of a clip, making the sound first if need be; null while music is still being
    // made on the thread when `wait` is false.
    Mix_Chunk* Chunk(const std::string& clip, bool music, bool wait = true);
    void Work();
    void ApplyMusicVolume();

    std::map<std::string, std::unique_ptr<Clip>> clips_;
    std::vector<std::string> order_;  // what the thread makes, in turn
    std::mutex mutex_;
    std::condition_variable made_;
    bool stopping_ = false;
    std::thread worker_;
    struct Waiting {
        std::string clip;
        bool loop = false;
    };
    std::optional<Waiting> waitingMusic_;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    bool musicMuted_ = false;
};

}  // namespace app::desktop
