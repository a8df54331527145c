/*
 * Turns each audio request into an Event stamped with the current frame and appends it to a log.
 * Music requests also keep a small model of the track (clip, volume, mute, pause), and mute, pause
 * and stop events take their clip and volume from it. One-shots leave that model alone. Count and
 * the stream operator read the log back.
 */
#include "engine/audio/headless_audio.h"

#include <algorithm>
#include <ostream>

#include "engine/time/time.h"

namespace engine {

void HeadlessAudio::Record(Kind kind, const std::string& clip, float volume) {
    events_.push_back({Time::frameCount, kind, clip, volume});
}

void HeadlessAudio::PlayOneShot(const std::string& clip, float volume) {
    Record(Kind::OneShot, clip, volume);
}

void HeadlessAudio::PlayMusic(const std::string& clip, bool loop, float volume) {
    music_ = clip;
    musicVolume_ = volume;
    // A new track starts unmuted and unpaused whatever the previous one was; replacing a track
    // records no MusicStop.
    muted_ = false;
    paused_ = false;
    Record(Kind::MusicStart, clip, volume);
}

void HeadlessAudio::SetMusicMuted(bool muted) {
    muted_ = muted;
    Record(muted ? Kind::Mute : Kind::Unmute, music_, musicVolume_);
}

void HeadlessAudio::SetMusicPaused(bool paused) {
    paused_ = paused;
    Record(paused ? Kind::Pause : Kind::Resume, music_, musicVolume_);
}

void HeadlessAudio::StopMusic() {
    // Recorded before the clip is cleared, so the event still names the track that stopped.
    Record(Kind::MusicStop, music_, musicVolume_);
    music_.clear();
    muted_ = false;
    paused_ = false;
}

int HeadlessAudio::Count(Kind kind, const std::string& clip) const {
    return int(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
        // An empty `clip` matches every event of the kind.
        return e.kind == kind && (clip.empty() || e.clip == clip);
    }));
}

const char* ToString(HeadlessAudio::Kind kind) {
    switch (kind) {
        case HeadlessAudio::Kind::OneShot:
            return "OneShot";
        case HeadlessAudio::Kind::MusicStart:
            return "MusicStart";
        case HeadlessAudio::Kind::MusicStop:
            return "MusicStop";
        case HeadlessAudio::Kind::Mute:
            return "Mute";
        case HeadlessAudio::Kind::Unmute:
            return "Unmute";
        case HeadlessAudio::Kind::Pause:
            return "Pause";
        case HeadlessAudio::Kind::Resume:
            return "Resume";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& os, const HeadlessAudio::Event& e) {
    return os << "{frame " << e.frame << ", " << ToString(e.kind) << ", '" << e.clip << "', "
              << e.volume << "}";
}

}  // namespace engine
