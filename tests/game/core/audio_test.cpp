/*
 * Checks which sounds and music reach the headless recorder. AudioTest creates the sound player on
 * top of CoreTest's runtime, and MusicTest adds a scene with a music source and its switch
 * buttons. The buttons write the stored switches, where 1 means off and 0 or no value means on.
 * Sounds look at their switch when they play, while the music follows mute calls sent through
 * DelegateManager.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/audio_manager.h"
#include "game/core/button_music.h"
#include "game/core/button_sound_click.h"
#include "game/core/delegate_manager.h"
#include "game/core/music.h"
#include "game/core/player_pref_manager.h"
#include "tests/game/core/core_fixture.h"

namespace {
using engine::GameObject;
using engine::HeadlessAudio;
using game::AudioManager;
using game::PlayerPrefManager;

// Any behaviour runs a delayed sound on itself.
class Caller : public engine::Behaviour {};

class AudioTest : public coretest::CoreTest {
  protected:
    // CoreTest::SetUp has to run first: it builds the runtime and registers the core content that
    // the player works with.
    void SetUp() override {
        CoreTest::SetUp();
        sounds = AudioManager::Create();
        Frames(1);
    }
    int Played(const std::string& clip) const {
        return audio.Count(HeadlessAudio::Kind::OneShot, clip);
    }

    AudioManager* sounds = nullptr;
};

TEST_F(AudioTest, OneLongLivedPlayerWithTheGamesClips) {
    ASSERT_EQ(AudioManager::Instance, sounds);
    EXPECT_TRUE(sounds->gameObject()->persistent());
    EXPECT_EQ(AudioManager::Create(), sounds);  // a later copy destroys itself
    Frames(1);
    EXPECT_EQ(AudioManager::Instance, sounds);
    for (const std::string* slot : {&sounds->Btn_Click, &sounds->Win, &sounds->yeahChap4,
                                    &sounds->Uf0, &sounds->Fire, &sounds->musicBgDefault}) {
        EXPECT_FALSE(slot->empty());
        EXPECT_GT(engine::AudioClips::Length(*slot), 0) << *slot;
    }
    // The scene is empty, so the player found after the load can only be the one that survived it.
    runtime->RegisterScene("Next", [] {});
    runtime->LoadSceneNow("Next");
    EXPECT_EQ(AudioManager::Instance, sounds);
}

// One state of the gates and whether Play gets through it; the name becomes the test's suffix.
struct GateCase {
    const char* name;
    int sound;  // stored "Sound"; -1: never written
    float timeScale;
    bool unsetClip;
    bool plays;
};

class PlayGateTest : public AudioTest, public ::testing::WithParamInterface<GateCase> {};

// The state is set after SetUp has created the player, so Play must read the switch and the time
// scale at the call. The count takes in one-shots of any clip, since a cleared slot has no name to
// count by.
TEST_P(PlayGateTest, PlaysOnlyWithSoundOnAndTimeAtNormalSpeed) {
    const GateCase& c = GetParam();
    if (c.sound >= 0) store.SetInt(PlayerPrefManager::Sound, c.sound);
    engine::Time::timeScale = c.timeScale;
    if (c.unsetClip) sounds->Win.clear();
    sounds->Play(sounds->Win);
    EXPECT_EQ(audio.Count(HeadlessAudio::Kind::OneShot), c.plays ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Gates, PlayGateTest,
                         ::testing::Values(GateCase{"fresh_install", -1, 1, false, true},
                                           GateCase{"sound_on", 0, 1, false, true},
                                           GateCase{"other_values_mean_on", 2, 1, false, true},
                                           GateCase{"sound_off", 1, 1, false, false},
                                           GateCase{"paused", 0, 0, false, false},
                                           GateCase{"slowed", 0, 0.5f, false, false},
                                           GateCase{"fast", 0, 2, false, false},
                                           GateCase{"unset_slot", 0, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, PlayWaitChecksTheGatesWhenItIsDue) {
    auto* caller = engine::GameObject::Create("Caller")->AddComponent<Caller>();
    // 0.2 s is 12 frames of 1/60 s: silent after 11, heard on the 12th.
    caller->StartRoutine(sounds->PlayWait(sounds->Throw, 0.2f));
    Frames(11);
    EXPECT_EQ(Played(sounds->Throw), 0);
    Frames(1);
    EXPECT_EQ(Played(sounds->Throw), 1);

    // Switched off during the wait: silent.
    caller->StartRoutine(sounds->PlayWait(sounds->Fire, 0.2f));
    Frames(5);
    // The argument is the off state, so true stores 1 and silences.
    sounds->OnClickSound(true);
    // Half a second is 30 frames, well past the 12 of the wait, so silence here does not come from
    // looking too early.
    Seconds(0.5);
    EXPECT_EQ(Played(sounds->Fire), 0);

    // Started while off, due after switching back on: heard.
    caller->StartRoutine(sounds->PlayWait(sounds->Fire, 0.2f));
    Frames(5);
    sounds->OnClickSound(false);
    Seconds(0.5);
    EXPECT_EQ(Played(sounds->Fire), 1);

    // Started at normal speed, due while the game runs slowed: silent.
    caller->StartRoutine(sounds->PlayWait(sounds->Coin, 0.2f));
    Frames(11);
    // One frame of the wait is left here. The slowdown has to be noticed when the sound falls due,
    // and 60 more frames are enough even if the wait itself runs at half speed.
    engine::Time::timeScale = 0.5f;
    Seconds(1);
    EXPECT_EQ(Played(sounds->Coin), 0);
}

TEST_F(AudioTest, ToggleHandlersStoreTheirNewValue) {
    sounds->OnClickSound(true);
    sounds->OnClickMusic(true);
    EXPECT_EQ(store.GetInt(PlayerPrefManager::Sound), 1);
    EXPECT_EQ(store.GetInt(PlayerPrefManager::Music), 1);
    sounds->OnClickSound(false);
    sounds->OnClickMusic(false);
    EXPECT_EQ(store.GetInt(PlayerPrefManager::Sound), 0);
    EXPECT_EQ(store.GetInt(PlayerPrefManager::Music), 0);
}

// The click is counted before the release, so it comes from the press itself. On the default
// screen the button covers x 390 to 690 and y 810 to 1110, which leaves (50, 50) outside.
TEST_F(AudioTest, PressOnTheObjectPlaysTheClick) {
    GameObject* canvas = engine::CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* button = engine::CreateUIObject("Button", canvas);
    button->GetComponent<engine::RectTransform>()->sizeDelta = {300, 300};
    button->AddComponent<engine::Image>();
    button->AddComponent<game::ButtonSoundClick>();
    Press({540, 960});
    EXPECT_EQ(Played(sounds->Btn_Click), 1);
    // Lets go first, so the next call is a new press and not a held pointer moving.
    Release();
    Press({50, 50});  // beside it
    EXPECT_EQ(Played(sounds->Btn_Click), 1);
}

class MusicTest : public AudioTest {
  protected:
    // A scene's music player and its two switches.
    void BuildScene() {
        engine::BuildScope scope;
        GameObject* obj = GameObject::Create("Music");
        source = obj->AddComponent<engine::AudioSource>();
        source->clip = sounds->musicBgDefault;
        source->loop = true;
        source->playOnAwake = true;
        music = obj->AddComponent<game::Music>();
        musicButton = MakeButton("ButtonMusic", game::TypeMusic::Music);
        soundButton = MakeButton("ButtonSound", game::TypeMusic::Sound);
        vibrateButton = MakeButton("ButtonVibrate", game::TypeMusic::Vibrate);
    }
    game::ButtonMusic* MakeButton(const char* name, game::TypeMusic type) {
        GameObject* obj = GameObject::Create(name);
        auto* b = obj->AddComponent<game::ButtonMusic>();
        b->typeMusic = type;
        b->On = GameObject::Create("On", obj);
        b->Off = GameObject::Create("Off", obj);
        return b;
    }
    // Both icons must agree, so false also covers a button with both icons showing, as the vibrate
    // button has.
    static bool ShowsOff(const game::ButtonMusic* b) {
        return b->Off->activeSelf() && !b->On->activeSelf();
    }

    engine::AudioSource* source = nullptr;
    game::Music* music = nullptr;
    game::ButtonMusic* musicButton = nullptr;
    game::ButtonMusic* soundButton = nullptr;
    game::ButtonMusic* vibrateButton = nullptr;
};

TEST_F(MusicTest, TheMusicButtonMutesAtOnceAndTheNextSceneStartsMuted) {
    BuildScene();
    Frames(1);
    EXPECT_EQ(audio.music(), sounds->musicBgDefault);
    EXPECT_FALSE(audio.musicMuted());
    EXPECT_FALSE(ShowsOff(musicButton));

    musicButton->OnClickMusic();
    EXPECT_EQ(store.GetInt(PlayerPrefManager::Music), 1);
    EXPECT_TRUE(audio.musicMuted());
    EXPECT_TRUE(ShowsOff(musicButton));
    EXPECT_EQ(audio.Count(HeadlessAudio::Kind::MusicStart), 1);  // kept playing, silently

    // Building again points the fixture's members at the new scene's objects, so the checks after
    // the load do not touch the unloaded ones.
    runtime->RegisterScene("Next", [this] { BuildScene(); });
    runtime->LoadSceneNow("Next");
    audio.Clear();
    Frames(1);
    EXPECT_TRUE(audio.musicMuted());
    EXPECT_TRUE(ShowsOff(musicButton));

    musicButton->OnClickMusic();
    EXPECT_EQ(store.GetInt(PlayerPrefManager::Music), 0);
    EXPECT_FALSE(audio.musicMuted());
    EXPECT_FALSE(ShowsOff(musicButton));
}

// Once disabled, the music no longer reacts: the last call asks for mute and the source stays as
// it was.
TEST_F(MusicTest, MusicFollowsTheHubOnlyWhileEnabled) {
    BuildScene();
    Frames(1);
    game::DelegateManager::OnStateMusicInvoke(true);
    EXPECT_TRUE(source->mute);
    game::DelegateManager::OnStateMusicInvoke(false);
    EXPECT_FALSE(source->mute);
    music->SetEnabled(false);
    game::DelegateManager::OnStateMusicInvoke(true);
    EXPECT_FALSE(source->mute);
}

TEST_F(MusicTest, TheSoundButtonFlipsTheStoredSwitchAndItsIcons) {
    // Stored before the scene is built, so the button has to take its first icons from the store.
    store.SetInt(PlayerPrefManager::Sound, 1);
    BuildScene();
    Frames(1);
    EXPECT_TRUE(ShowsOff(soundButton));
    EXPECT_FALSE(ShowsOff(musicButton));

    soundButton->OnClickSound();
    EXPECT_EQ(store.GetInt(PlayerPrefManager::Sound), 0);
    EXPECT_FALSE(ShowsOff(soundButton));
    EXPECT_FALSE(audio.musicMuted());  // sound has nothing to do with the music
    sounds->Play(sounds->Win);
    EXPECT_EQ(Played(sounds->Win), 1);

    soundButton->OnClickSound();
    EXPECT_EQ(store.GetInt(PlayerPrefManager::Sound), 1);
    EXPECT_TRUE(ShowsOff(soundButton));
    // The count stays at the 1 from the earlier Win, because the switch now holds this one back.
    sounds->Play(sounds->Win);
    EXPECT_EQ(Played(sounds->Win), 1);
}

// Both switches are stored as off, which would hide the On icon if the button followed either of
// them. Both icons start active and must stay so.
TEST_F(MusicTest, AVibrateButtonKeepsTheIconsAsTheSceneSetThem) {
    store.SetInt(PlayerPrefManager::Sound, 1);
    store.SetInt(PlayerPrefManager::Music, 1);
    BuildScene();
    Frames(1);
    EXPECT_TRUE(vibrateButton->On->activeSelf());
    EXPECT_TRUE(vibrateButton->Off->activeSelf());
}

}  // namespace
