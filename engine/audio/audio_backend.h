#pragma once
#include <string>

namespace engine {

// The sound output the runtime holds (Runtime::Current().audio(), null when silent): overlapping
// one-shots and a single music track. The desktop front end mixes; headless runs record.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void PlayOneShot(const std::string& clip, float volume) = 0;
    // Replaces any music playing.
    virtual void PlayMusic(const std::string& clip, bool loop, float volume) = 0;
    // Muted music keeps playing silently, so it keeps its position.
    virtual void SetMusicMuted(bool muted) = 0;
    virtual void SetMusicPaused(bool paused) = 0;
    virtual void StopMusic() = 0;
};

}  // namespace engine
