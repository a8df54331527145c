/*
 * Drives audio sources against a backend that records events, each with its frame, kind, clip and
 * volume, and compares the recording with what is expected. A looping source takes the one music
 * track, and the latest to play owns it; a clip that does not loop goes out as a one-shot.
 * Stepping the runtime moves the frame number and passes on fields written directly.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"

namespace {
using namespace engine;
using Kind = HeadlessAudio::Kind;
using Event = HeadlessAudio::Event;

class AudioSourceTest : public ::testing::Test {
  protected:
    // The clip registry is static, so a length registered in one test would still be there in the
    // next.
    void SetUp() override { AudioClips::Clear(); }
    void TearDown() override { AudioClips::Clear(); }
    AudioSource* Music(bool playOnAwake = true, bool mute = false) {
        // The fields are written after AddComponent, yet the start event is expected to carry
        // bgMenu at 0.5. The scope stays open until the return, by which time they are all set.
        BuildScope scope;
        auto* s = GameObject::Create("Music")->AddComponent<AudioSource>();
        s->clip = "bgMenu";
        s->loop = true;
        s->volume = 0.5f;
        s->mute = mute;
        s->playOnAwake = playOnAwake;
        return s;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0 / 60);
    }
    // The order matters: the platform points at the audio and the runtime is built on the
    // platform. Destruction goes in reverse, so the runtime is gone before the backend it plays
    // through.
    HeadlessAudio audio;
    Platform platform{.audio = &audio};
    Runtime runtime{platform};
};

// An empty list of expected events means that nothing at all may reach the backend.
struct OneShotCase {
    const char* name;
    bool muted;
    float sourceVolume;
    float scale;
    std::vector<Event> expected;
};

TEST_F(AudioSourceTest, OneShotsCarryTheSourceVolumeAndAreSilentWhenMuted) {
    const OneShotCase cases[] = {
        {"plain", false, 1, 1, {{0, Kind::OneShot, "Win", 1}}},
        {"volumes multiply", false, 0.5f, 0.5f, {{0, Kind::OneShot, "Win", 0.25f}}},
        {"muted source", true, 1, 1, {}},
    };
    auto* source = GameObject::Create("AudioManager")->AddComponent<AudioSource>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recording is emptied so that each case is compared with its own events only. For the
        // second case 0.5 times 0.5 gives 0.25, which a float holds exactly.
        audio.Clear();
        source->SetMute(c.muted);
        source->volume = c.sourceVolume;
        source->PlayOneShot("Win", c.scale);
        EXPECT_EQ(audio.events(), c.expected);
    }
    audio.Clear();
    // The last case left the source muted, which would hide whether the empty clip name and the
    // disabled source are silent by themselves.
    source->SetMute(false);
    source->PlayOneShot("");
    source->SetEnabled(false);
    source->PlayOneShot("Win");
    EXPECT_TRUE(audio.events().empty());
}

TEST_F(AudioSourceTest, MusicMuteIsForwardedAndTheTrackKeepsPlaying) {
    auto* music = Music();
    Run(2);
    music->SetMute(true);  // the music button: at once
    Run(3);
    music->mute = false;  // a direct write: on the source's next update
    Run(1);
    music->SetMute(false);  // no change, nothing sent
    // Two steps put the mute at frame 2. Three more reach frame 5, where the field is written, and
    // the next step sends the unmute as frame 6. The final SetMute adds no fourth event.
    EXPECT_EQ(audio.events(), (std::vector<Event>{{0, Kind::MusicStart, "bgMenu", 0.5f},
                                                  {2, Kind::Mute, "bgMenu", 0.5f},
                                                  {6, Kind::Unmute, "bgMenu", 0.5f}}));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(audio.musicPlaying());
}

TEST_F(AudioSourceTest, MusicAuthoredMutedStartsSilently) {
    Music(true, true);
    // The start comes before the mute within frame 0: the track is running and merely silent, so
    // unmuting later has something to bring back.
    EXPECT_EQ(audio.events(), (std::vector<Event>{{0, Kind::MusicStart, "bgMenu", 0.5f},
                                                  {0, Kind::Mute, "bgMenu", 0.5f}}));
    EXPECT_TRUE(audio.musicMuted());
}

TEST_F(AudioSourceTest, TheLatestMusicOwnsTheTrackAndASceneChangeStopsIt) {
    runtime.RegisterScene("Menu", [this] { Music(); });
    runtime.RegisterScene("Gameplay", [] {});
    runtime.LoadSceneNow("Menu");
    // Without play on awake the source stays quiet until its clip has been changed, so bgMenu is
    // not started a second time.
    auto* other = Music(false);
    other->gameObject()->name = "Music2";
    other->clip = "bgGame";
    other->Play();
    EXPECT_FALSE(GameObject::FindPath("Music")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(audio.music(), "bgGame");

    // A source that lost the track must not stop it when destroyed, or bgGame would fall silent.
    // The step gives the destruction time to take effect.
    Destroy(GameObject::FindPath("Music"));  // the first one: not on the track any more
    Run(1);
    EXPECT_EQ(audio.Count(Kind::MusicStop), 0);
    runtime.RequestScene("Gameplay");
    Run(1);
    EXPECT_EQ(audio.Count(Kind::MusicStop, "bgGame"), 1);
    EXPECT_FALSE(audio.musicPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsTheTrackAndAClipPlaysForItsLength) {
    auto* music = Music();
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(audio.Count(Kind::Pause), 1);
    EXPECT_EQ(audio.Count(Kind::Resume), 1);

    // Half a second is 30 steps of 1/60 s, so the clip still plays after 29 and has ended after
    // 30. With the time scale at 0, a length counted in game time would never run out.
    AudioClips::Register("Fanfare", 0.5f);
    auto* jingle = GameObject::Create("Jingle")->AddComponent<AudioSource>();
    jingle->clip = "Fanfare";
    jingle->Play();
    EXPECT_EQ(audio.Count(Kind::OneShot, "Fanfare"), 1);
    Time::timeScale = 0;  // sound runs in real time
    Run(29);
    EXPECT_TRUE(jingle->isPlaying());
    Run(1);
    EXPECT_FALSE(jingle->isPlaying());
}

// The platform has no audio set, so every call has to cope with a missing backend and leave the
// source not playing.
TEST(AudioSourceSilentTest, WithoutABackendNothingHappens) {
    Platform platform;
    Runtime runtime{platform};
    auto* s = GameObject::Create("Music")->AddComponent<AudioSource>();
    s->clip = "bg";
    s->loop = true;
    s->Play();
    s->SetMute(true);
    s->PlayOneShot("Win");
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
