/*
 * Checks synthesized clips and music by peak level and duration rather than by exact samples, so a
 * waveform may change as long as it stays within the limits. Name classification is tested on its
 * own, without synthesizing anything.
 */
#include "app/desktop/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace app::desktop;

// Scans the half-open range [from, to), with `to` clamped to the buffer's size; an empty range
// gives 0.
int Peak(const SampleBuffer& b, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, b.size()); ++i)
        peak = std::max(peak, std::abs(int(b[i])));
    return peak;
}

TEST(SynthTest, EveryClipOfTheGameIsAudibleShortAndUnclipped) {
    for (const std::string& clip : GameClipNames()) {
        SCOPED_TRACE(clip);
        SampleBuffer b = SynthesizeClip(clip);
        EXPECT_GT(Peak(b), 1000);
        // Strictly below 32767, so one sample at 32767 or -32768 (counted as 32768) fails the
        // clip.
        EXPECT_LT(Peak(b), 32767);
        EXPECT_GT(BufferSeconds(b), 0.03f);
        EXPECT_LT(BufferSeconds(b), 2.0f);
    }
    // A name nobody described still makes a sound.
    EXPECT_GT(Peak(SynthesizeClip("something_new")), 1000);
}

TEST(SynthTest, TheMusicLoopsWithoutAClick) {
    SampleBuffer music = SynthesizeMusic();
    EXPECT_NEAR(BufferSeconds(music), 32.0f, 0.01f);
    EXPECT_GT(Peak(music), 3000);
    // The last and first few milliseconds are near silence, so the wrap is smooth.
    std::size_t edge = 2 * kSynthRate / 200;
    // `to` keeps its default, so this scans the final `edge` samples.
    EXPECT_LT(Peak(music, music.size() - edge), 1500);
    EXPECT_LT(Peak(music, 0, 2), 200);
}

TEST(SynthTest, NamesSayWhatKindOfSoundTheyAre) {
    EXPECT_EQ(SoundKindOf("ButtonClick"), SoundKind::Click);
    EXPECT_EQ(SoundKindOf("sound_win"), SoundKind::Win);
    EXPECT_EQ(SoundKindOf("LevelFail"), SoundKind::Lose);
    EXPECT_EQ(SoundKindOf("coin_fly"), SoundKind::Coin);
    // A name matching no kind falls back to Blip.
    EXPECT_EQ(SoundKindOf("xyz"), SoundKind::Blip);
}

}  // namespace
