#pragma once
// Sounds made at start-up rather than shipped: short envelopes of square, sine and noise for the
// one-shots, picked by what the clip's name says it is, and a gentle looping tune for music.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace app::desktop {

inline constexpr int kSynthRate = 44100;

// 16-bit mono samples: the game's sounds have no left and right, and one channel halves their
// memory and the mixing (SDL spreads it over the device's channels).
using SampleBuffer = std::vector<std::int16_t>;

enum class SoundKind {
    Click,
    Pop,
    Whoosh,
    Coin,
    Sparkle,
    Win,
    Lose,
    Hit,
    Throw,
    Draw,
    Steps,
    Splash,
    Blip
};

// What a clip's name says it is ("ButtonClick" is a click, "sound_win" a win); Blip otherwise.
SoundKind SoundKindOf(const std::string& clip);

// A one-shot for `clip`; names that say nothing still get a short blip of their own pitch.
SampleBuffer SynthesizeClip(const std::string& clip, int rate = kSynthRate);

// The background tune: starts and ends at silence on the beat, so it loops without a click.
SampleBuffer SynthesizeMusic(int rate = kSynthRate);

// How many samples SynthesizeClip and SynthesizeMusic make, without making them: the
// clips' lengths are known at once while the sound itself is made in the background.
std::size_t ClipFrames(const std::string& clip, int rate = kSynthRate);
std::size_t MusicFrames(int rate = kSynthRate);

// Seconds of a buffer at `rate`.
inline float BufferSeconds(const SampleBuffer& b, int rate = kSynthRate) {
    return float(b.size()) / float(rate);
}

// The one-shots and the music the game plays (game/core/AUDIO.md), made at start-up; any
// other name is made when first played.
const std::vector<std::string>& GameClipNames();
const std::vector<std::string>& GameMusicNames();

}  // namespace app::desktop
