/*
 * Keeps one table of clip lengths by name, which AudioSource reads to time its one-shots.
 * Registering a name again overwrites its entry, a negative length becomes 0, and a pointer from
 * Find holds until Clear.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
std::map<std::string, AudioClip>& Clips() {
    static std::map<std::string, AudioClip> c;
    return c;
}
}  // namespace

void AudioClips::Register(const std::string& name, float lengthSeconds) {
    Clips()[name] = AudioClip{name, std::max(lengthSeconds, 0.0f)};
}

const AudioClip* AudioClips::Find(const std::string& name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : &it->second;
}

float AudioClips::Length(const std::string& name) {
    const AudioClip* c = Find(name);
    return c ? c->length : 0;
}

void AudioClips::Clear() {
    Clips().clear();
}

}  // namespace engine
