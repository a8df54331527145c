#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// An audio output that plays nothing and records what it was asked, for tests and --headless.
class HeadlessAudio : public AudioBackend {
  public:
    enum class Kind { OneShot, MusicStart, MusicStop, Mute, Unmute, Pause, Resume };
    struct Event {
        int frame = 0;  // Time::frameCount when it was asked
        Kind kind = Kind::OneShot;
        std::string clip;  // the music's clip for the music kinds
        float volume = 1;
        bool operator==(const Event&) const = default;
    };

    void PlayOneShot(const std::string& clip, float volume) override;
    void PlayMusic(const std::string& clip, bool loop, float volume) override;
    void SetMusicMuted(bool muted) override;
    void SetMusicPaused(bool paused) override;
    void StopMusic() override;

    const std::vector<Event>& events() const { return events_; }
    // How many events of `kind` there were, for `clip` when one is given.
    int Count(Kind kind, const std::string& clip = "") const;
    void Clear() { events_.clear(); }

    // The music track as it stands.
    const std::string& music() const { return music_; }
    bool musicPlaying() const { return !music_.empty(); }
    bool musicMuted() const { return muted_; }
    bool musicPaused() const { return paused_; }

  private:
    void Record(Kind kind, const std::string& clip, float volume);
    std::vector<Event> events_;
    std::string music_;
    float musicVolume_ = 1;
    bool muted_ = false;
    bool paused_ = false;
};

const char* ToString(HeadlessAudio::Kind kind);
std::ostream& operator<<(std::ostream& os, const HeadlessAudio::Event& e);

}  // namespace engine
