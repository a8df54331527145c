/*
 * Builds sound effects and a looping tune as 16-bit mono samples, each a sum of short tones. A
 * clip name is looked up among exact recipes first and otherwise sorted into a broad kind by the
 * words inside it; either way the result is a list of tones. Those are mixed one after another
 * into a float buffer, which is clamped and converted at the end. The music takes the same mixing
 * path from fixed note tables. Clip lengths come from the same tone lists without rendering, so
 * that count and the renderer must round alike. Buffer and noise generator are local to a call, so
 * nothing carries over to the next.
 */
#include "app/desktop/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace app::desktop {

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Seconds a beat. Both the tune and its announced length are derived from this and the bar count,
// so changing either keeps the two in step.
constexpr float kMusicBeat = 0.5f;
constexpr int kMusicBars = 16;

// Noise ignores the tone's frequencies, which is why the recipes put 1, 1 there.
enum class Wave { Sine, Square, Triangle, Noise };

// The recipes fill this by position, so reordering or inserting a field silently changes every
// sound. Left out at the end, attack is 5 ms.
struct Tone {
    float start = 0;  // seconds into the clip
    float length = 0.1f;
    float fromHz = 440, toHz = 440;
    Wave wave = Wave::Sine;
    float volume = 0.5f;
    float attack = 0.005f;  // seconds; the rest decays
};

std::string Lower(const std::string& s) {
    // The cast matters: std::tolower is undefined for a negative value, which a plain char outside
    // ASCII can be.
    std::string out;
    for (char c : s) out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Matches a word anywhere in the text, even inside a longer one, and minds case, so the text must
// be lowered first and the words written in lower case.
bool Has(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.find(w) != std::string::npos) return true;
    return false;
}

// Deterministic noise, so the same name always sounds the same.
struct Noise {
    // Must not be zero: the shifts and xors below would turn zero into zero for good, and the
    // noise into a constant.
    std::uint32_t state = 0x9e3779b9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state onto 0 to 2, and the subtraction centres it on -1
        // to 1.
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// Adds one tone to what `mono` already holds, so tones may overlap and come in any order. `noise`
// is passed by reference to let its sequence run on from one tone to the next.
void Render(std::vector<float>& mono, int rate, const Tone& t, Noise& noise) {
    std::size_t first = std::size_t(t.start * float(rate));
    std::size_t count = std::size_t(t.length * float(rate));
    // Only ever grows: a short tone after a long one must not cut the long one's tail.
    if (mono.size() < first + count) mono.resize(first + count, 0);
    float phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Runs from 0 to just under 1 over the tone. A tone too short for one sample skips the
        // loop, so count is never a zero divisor here.
        float u = float(i) / float(count);
        float hz = t.fromHz + (t.toHz - t.fromHz) * u;
        // Phase is summed sample by sample, in cycles, so a gliding pitch bends smoothly. Dropping
        // the whole cycles keeps it in 0 to 1, the range the square and triangle formulas need.
        phase += hz / float(rate);
        phase -= std::floor(phase);
        float v = 0;
        switch (t.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                v = phase < 0.5f ? 0.6f : -0.6f;
                break;
            case Wave::Triangle:
                // Phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1. The wave therefore starts at its
                // peak, and it is the attack ramp that makes the tone begin at silence.
                v = 4 * std::abs(phase - 0.5f) - 1;
                break;
            case Wave::Noise:
                v = noise.Next();
                break;
        }
        float seconds = float(i) / float(rate);
        float attack = t.attack > 0 ? std::min(seconds / t.attack, 1.0f) : 1.0f;
        // The fall covers the whole tone, attack included, so a long attack lowers the peak. A
        // 0.45 s tone with a 0.15 s attack is loudest a third of the way in, at (2/3)² or about
        // 0.44 of its volume.
        float decay = (1 - u) * (1 - u);
        mono[first + i] += v * t.volume * attack * decay;
    }
}

// Overlapping tones can add up past 1, and converting an out-of-range float to int16 is undefined,
// so the clamp comes first: 0.5 becomes 16000, 1.7 becomes 32000.
SampleBuffer ToPcm(const std::vector<float>& mono) {
    SampleBuffer out(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i)
        out[i] = std::int16_t(std::clamp(mono[i], -1.0f, 1.0f) * 32000.0f);
    return out;
}

// Clips the game names (game/core/AUDIO.md), each after its description there.
std::vector<Tone> NamedRecipe(const std::string& clip) {
    using W = Wave;
    // Names are compared whole and with their case, so "Coin" or "coin2" falls through to the
    // empty list at the end.
    if (clip == "btn_click")
        return {{0, 0.06f, 1200, 800, W::Sine, 0.5f, 0.001f},
                {0, 0.02f, 1, 1, W::Noise, 0.12f, 0.001f}};
    if (clip == "draw")
        return {{0, 0.25f, 1, 1, W::Noise, 0.1f, 0.05f},
                {0, 0.25f, 2400, 3000, W::Sine, 0.03f, 0.05f}};
    // Eight footsteps 0.15 s apart; the last starts at 1.05 s and ends at 1.1 s.
    if (clip == "run") {
        std::vector<Tone> steps;
        for (int i = 0; i < 8; ++i)
            steps.push_back({0.15f * float(i), 0.05f, 1, 1, W::Noise, 0.18f, 0.002f});
        return steps;
    }
    if (clip == "finish")
        return {{0, 0.25f, 784, 784, W::Square, 0.15f}, {0.2f, 0.4f, 1175, 1175, W::Square, 0.15f}};
    if (clip == "hit_player")
        return {{0, 0.15f, 220, 120, W::Sine, 0.7f, 0.001f},
                {0.12f, 0.38f, 330, 180, W::Triangle, 0.4f}};
    if (clip == "hit_obs")
        return {{0, 0.2f, 1800, 1500, W::Square, 0.12f, 0.001f},
                {0, 0.1f, 1, 1, W::Noise, 0.3f, 0.001f},
                {0.15f, 0.35f, 120, 60, W::Sine, 0.6f}};
    if (clip == "unlock_skin")
        return {{0, 0.7f, 400, 1600, W::Sine, 0.3f, 0.05f},
                {0.5f, 0.5f, 2093, 2093, W::Sine, 0.3f}};
    if (clip == "win")
        return {{0, 0.2f, 523, 523, W::Square, 0.16f},
                {0.2f, 0.2f, 659, 659, W::Square, 0.16f},
                {0.4f, 0.8f, 784, 784, W::Square, 0.18f},
                {0.4f, 1.2f, 1, 1, W::Noise, 0.06f, 0.05f}};
    if (clip == "fail")
        return {{0, 0.5f, 392, 370, W::Triangle, 0.45f, 0.02f},
                {0.5f, 0.7f, 311, 260, W::Triangle, 0.45f, 0.02f}};
    if (clip == "star")
        return {{0, 0.4f, 1760, 1760, W::Sine, 0.35f}, {0.05f, 0.35f, 2637, 2637, W::Sine, 0.2f}};
    if (clip == "build")
        return {{0, 0.05f, 1, 1, W::Noise, 0.35f, 0.001f},
                {0.18f, 0.05f, 1, 1, W::Noise, 0.35f, 0.001f},
                {0.35f, 0.45f, 1, 1, W::Noise, 0.15f, 0.05f},
                {0.35f, 0.4f, 200, 90, W::Sine, 0.3f}};
    if (clip == "coin")
        return {{0, 0.04f, 1976, 1976, W::Square, 0.1f, 0.001f},
                {0.03f, 0.09f, 2637, 2637, W::Square, 0.1f, 0.001f}};
    if (clip == "cow")
        return {{0, 0.9f, 180, 140, W::Square, 0.15f, 0.08f},
                {0, 0.9f, 90, 70, W::Sine, 0.3f, 0.08f}};
    if (clip == "throw")
        return {{0, 0.35f, 1, 1, W::Noise, 0.18f, 0.08f}, {0, 0.3f, 400, 900, W::Triangle, 0.12f}};
    // Two glides slightly out of tune with each other beat together, about 5 times a second at the
    // start (300 against 305 Hz) and 12 at the end.
    if (clip == "wow_chap3")
        return {{0, 0.8f, 300, 600, W::Triangle, 0.3f, 0.1f},
                {0, 0.8f, 305, 612, W::Triangle, 0.25f, 0.1f}};
    if (clip == "yeah_chap4") return {{0, 0.7f, 500, 380, W::Square, 0.18f, 0.03f}};
    if (clip == "ufo") {
        std::vector<Tone> warble;
        for (int i = 0; i < 10; ++i) {
            // Odd steps sit 80 Hz higher, so the pitch wobbles as it climbs: 600, 740, 720, 860
            // and so on. Each step starts as the one before ends, and the volume falls from 0.3 to
            // about 0.11.
            float hz = 600 + 60 * float(i) + (i % 2 ? 80.0f : 0.0f);
            warble.push_back({0.15f * float(i), 0.15f, hz, hz * 1.08f, W::Sine,
                              0.3f * (1 - 0.07f * float(i)), 0.02f});
        }
        return warble;
    }
    if (clip == "car")
        return {{0, 1.0f, 160, 110, W::Square, 0.12f, 0.1f},
                {0.75f, 0.15f, 880, 880, W::Square, 0.12f}};
    if (clip == "bus1")
        return {{0, 1.2f, 90, 60, W::Square, 0.15f, 0.1f},
                {0.9f, 0.3f, 1, 1, W::Noise, 0.22f, 0.02f}};
    if (clip == "bus2")
        return {{0, 0.25f, 1, 1, W::Noise, 0.22f, 0.01f},
                {0.25f, 0.1f, 120, 120, W::Sine, 0.5f},
                {0.35f, 0.25f, 440, 440, W::Square, 0.12f}};
    if (clip == "fire")
        return {{0, 1.0f, 1, 1, W::Noise, 0.25f, 0.1f}, {0.7f, 0.3f, 1, 1, W::Noise, 0.15f, 0.01f}};
    // Empty means no recipe of its own; TonesOf then goes by kind.
    return {};
}

// Only the blip uses `pitch`; the other kinds sound the same whatever the name.
std::vector<Tone> Recipe(SoundKind kind, float pitch) {
    using W = Wave;
    switch (kind) {
        case SoundKind::Click:
            return {{0, 0.05f, 1400, 900, W::Square, 0.25f, 0.001f}};
        case SoundKind::Pop:
            return {{0, 0.12f, 300, 900, W::Sine, 0.6f}};
        case SoundKind::Whoosh:
            return {{0, 0.45f, 1, 1, W::Noise, 0.25f, 0.15f}};
        case SoundKind::Coin:
            return {{0, 0.08f, 988, 988, W::Square, 0.2f},
                    {0.07f, 0.3f, 1319, 1319, W::Square, 0.2f}};
        case SoundKind::Sparkle:
            return {{0, 0.15f, 1568, 1568, W::Sine, 0.35f},
                    {0.08f, 0.15f, 2093, 2093, W::Sine, 0.3f},
                    {0.16f, 0.3f, 2637, 2637, W::Sine, 0.25f}};
        case SoundKind::Win:
            return {{0, 0.15f, 523, 523, W::Square, 0.2f},
                    {0.13f, 0.15f, 659, 659, W::Square, 0.2f},
                    {0.26f, 0.15f, 784, 784, W::Square, 0.2f},
                    {0.39f, 0.6f, 1047, 1047, W::Square, 0.22f},
                    {0.39f, 0.6f, 523, 523, W::Triangle, 0.3f}};
        case SoundKind::Lose:
            return {{0, 0.25f, 392, 370, W::Triangle, 0.45f},
                    {0.22f, 0.25f, 330, 311, W::Triangle, 0.45f},
                    {0.44f, 0.6f, 262, 220, W::Triangle, 0.5f}};
        case SoundKind::Hit:
            return {{0, 0.25f, 1, 1, W::Noise, 0.5f, 0.001f}, {0, 0.2f, 160, 60, W::Sine, 0.7f}};
        case SoundKind::Throw:
            return {{0, 0.2f, 300, 1200, W::Triangle, 0.4f}};
        case SoundKind::Draw:
            return {{0, 0.08f, 1, 1, W::Noise, 0.12f, 0.01f}};
        case SoundKind::Steps:
            return {{0, 0.06f, 1, 1, W::Noise, 0.25f, 0.002f},
                    {0.25f, 0.06f, 1, 1, W::Noise, 0.2f, 0.002f}};
        case SoundKind::Splash:
            return {{0, 0.5f, 1, 1, W::Noise, 0.35f, 0.02f}, {0, 0.3f, 600, 200, W::Sine, 0.3f}};
        // Leaves the switch for the return below, which also gives any value without a case a
        // sound.
        case SoundKind::Blip:
            break;
    }
    return {{0, 0.1f, pitch, pitch * 1.2f, W::Sine, 0.5f}};
}

}  // namespace

// Each name here has its own branch in NamedRecipe. A name added without one still plays, but as
// its broad kind.
const std::vector<std::string>& GameClipNames() {
    static const std::vector<std::string> names = {
        "btn_click", "draw",       "run",  "finish", "hit_player", "hit_obs", "unlock_skin",
        "win",       "fail",       "star", "build",  "coin",       "cow",     "throw",
        "wow_chap3", "yeah_chap4", "ufo",  "car",    "bus1",       "bus2",    "fire"};
    return names;
}

const std::vector<std::string>& GameMusicNames() {
    static const std::vector<std::string> names = {"music_bg_default"};
    return names;
}

// The first matching line wins, so the order of the tests is part of the result: "coin_reward" is
// a Coin though "reward" would make it a Sparkle, and "popup_swipe" is a Whoosh, not a Pop.
SoundKind SoundKindOf(const std::string& clip) {
    std::string n = Lower(clip);
    if (Has(n, {"lose", "fail", "over"})) return SoundKind::Lose;
    if (Has(n, {"win", "victory", "complete", "finish"})) return SoundKind::Win;
    if (Has(n, {"coin", "gold", "buy", "cash"})) return SoundKind::Coin;
    if (Has(n, {"star", "reward", "claim", "piece", "unlock", "sparkle", "build"}))
        return SoundKind::Sparkle;
    if (Has(n, {"click", "button", "tap", "toggle"})) return SoundKind::Click;
    if (Has(n, {"hit", "crash", "death", "die", "boom", "explo", "bump"})) return SoundKind::Hit;
    if (Has(n, {"throw", "jump", "fly"})) return SoundKind::Throw;
    if (Has(n, {"draw", "line", "pen", "brush"})) return SoundKind::Draw;
    if (Has(n, {"run", "walk", "step", "foot", "move"})) return SoundKind::Steps;
    if (Has(n, {"water", "fire", "splash", "flush", "toilet"})) return SoundKind::Splash;
    if (Has(n, {"close", "whoosh", "cloud", "transition", "swipe", "slide"}))
        return SoundKind::Whoosh;
    if (Has(n, {"pop", "open", "show", "popup", "appear"})) return SoundKind::Pop;
    return SoundKind::Blip;
}

// Both SynthesizeClip and ClipFrames take their tones from here, which keeps the announced length
// equal to the rendered one.
static std::vector<Tone> TonesOf(const std::string& clip) {
    std::vector<Tone> tones = NamedRecipe(clip);
    if (!tones.empty()) return tones;
    // Unnamed kinds still differ from each other: a pitch from the name.
    float pitch = 500 + float(std::hash<std::string>{}(clip) % 600);
    // The pitch is a whole number of hertz from 500 to 1099.
    return Recipe(SoundKindOf(clip), pitch);
}

SampleBuffer SynthesizeClip(const std::string& clip, int rate) {
    // A fresh generator for each call makes a repeated call give the same samples.
    Noise noise;
    std::vector<float> mono;
    for (const Tone& t : TonesOf(clip)) Render(mono, rate, t, noise);
    return ToPcm(mono);
}

std::size_t ClipFrames(const std::string& clip, int rate) {
    // Where the last tone ends, counted as Render counts it.
    std::size_t frames = 0;
    // Start and length are cut to whole samples separately, then added: 10.6 and 5.6 samples make
    // 15, where cutting their sum would make 16. The maximum is needed because the last tone
    // listed may not end last: "crash" has tones of 11025 and 8820 samples at 44100 Hz.
    for (const Tone& t : TonesOf(clip))
        frames = std::max(frames,
                          std::size_t(t.start * float(rate)) + std::size_t(t.length * float(rate)));
    return frames;
}

std::size_t MusicFrames(int rate) {
    // 64 beats of 0.5 s at 44100 Hz are 1,411,200 samples.
    return std::size_t(float(kMusicBars * 4) * kMusicBeat * float(rate));
}

SampleBuffer SynthesizeMusic(int rate) {
    // Sixteen bars of C, G, Am, F at 120 beats a minute (32 s): a plucked sine bass on the
    // first and third beats, a marimba-like triangle melody in eighths and a soft shaker.
    constexpr float kBeat = kMusicBeat;
    constexpr int kBars = kMusicBars;
    // Indexed by the same chord number as the rows of `chords`, so the two tables must keep one
    // order.
    const float roots[4] = {130.81f, 98.00f, 110.00f, 87.31f};
    // Chord tones of each bar, low to high, for the melody to walk over.
    const float chords[4][4] = {{523.25f, 659.25f, 783.99f, 1046.5f},
                                {493.88f, 587.33f, 783.99f, 987.77f},
                                {523.25f, 659.25f, 880.00f, 1046.5f},
                                {523.25f, 698.46f, 880.00f, 1046.5f}};
    // Which chord tone each eighth plays; a different figure for each four-bar phrase.
    const int figures[4][8] = {{0, 1, 2, 1, 3, 2, 1, 2},
                               {2, 1, 0, 1, 2, 3, 2, 1},
                               {0, 2, 1, 3, 2, 1, 0, 1},
                               {3, 2, 1, 2, 0, 1, 2, 0}};
    Noise noise;
    const std::size_t total = MusicFrames(rate);
    std::vector<float> mono(total, 0);
    for (int bar = 0; bar < kBars; ++bar) {
        // The chord changes each bar and the figure every four: bar 6, counted from 0, has chord 2
        // (Am) and phrase 1, and starts at 12 s.
        int chord = bar % 4, phrase = (bar / 4) % 4;
        float barStart = float(bar * 4) * kBeat;
        // Each bass note lasts 0.95 s and the next comes 1 s after it starts, so they never
        // overlap.
        for (int beat : {0, 2}) {
            float hz = roots[chord];
            Render(mono, rate,
                   {barStart + float(beat) * kBeat, 2 * kBeat * 0.95f, hz, hz, Wave::Sine, 0.3f,
                    0.005f},
                   noise);
        }
        // The last eighth starts at 31.75 s and lasts 0.225 s, so the tune falls silent 25 ms
        // before the loop point.
        for (int eighth = 0; eighth < 8; ++eighth) {
            float start = barStart + float(eighth) * kBeat / 2;
            // In bar 6 the fourth eighth reads figures[1][3], which is 1, and so plays
            // chords[2][1], 659.25 Hz.
            float hz = chords[chord][figures[phrase][eighth]];
            Render(mono, rate, {start, kBeat * 0.45f, hz, hz, Wave::Triangle, 0.12f, 0.003f},
                   noise);
            // The shaker falls only on the off-beats, between the beats of the bar.
            if (eighth % 2 == 1)
                Render(mono, rate, {start, 0.06f, 1, 1, Wave::Noise, 0.025f, 0.01f}, noise);
        }
    }
    // Render may have grown the buffer by a rounding sample; the loop is exactly its bars.
    mono.resize(total);
    // Bass, melody and shaker together reach at most 0.3 + 0.12 + 0.025 = 0.445, so the clamp
    // never flattens the tune; louder parts must keep that sum under 1.
    return ToPcm(mono);
}

}  // namespace app::desktop
