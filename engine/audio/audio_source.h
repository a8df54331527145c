#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace engine {

// A sound player on an object. A looping source plays on the backend's music track (one at a
// time: the latest Play takes it over) and forwards changes of its mute flag; any source plays
// overlapping one-shots, silent while it is muted. Without a backend everything is silent.
class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource, Behaviour)
  public:
    std::string clip;
    bool loop = false;
    // Written directly, the change reaches the backend in this source's next Update; SetMute
    // forwards it at once.
    bool mute = false;
    float volume = 1;
    bool playOnAwake = false;  // plays each time the object becomes active

    // Plays `clip` from its start: as music when looping, otherwise once.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // A non-looping clip counts as playing for its registered length (real time).
    bool isPlaying() const;
    void PlayOneShot(const std::string& oneShot, float volumeScale = 1);
    void SetMute(bool muted);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    bool OwnsMusic() const;
    bool playing_ = false;
    bool paused_ = false;
    bool asMusic_ = false;
    bool forwardedMute_ = false;
    float remaining_ = 0;
};

}  // namespace engine
