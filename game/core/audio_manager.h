#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class AudioSource;
}

namespace game {

// The one effect player, kept across scenes. Each clip slot holds a clip name (empty: unset,
// plays nothing). Effects are one-shots, so they overlap.
class AudioManager : public engine::Behaviour {
  public:
    static inline AudioManager* Instance = nullptr;

    engine::AudioSource* audioSource = nullptr;

    std::string musicBgDefault;
    std::string Btn_Click;
    std::string Draw;
    std::string Run;
    std::string Finish;
    std::string HitPlayer;
    std::string HitObs;
    std::string UnlockSkin;
    std::string Win;
    std::string Fail;
    std::string Star;
    std::string Build;
    std::string Coin;
    std::string Cow;
    std::string Throw;
    std::string WowChap3;
    std::string yeahChap4;
    std::string Uf0;
    std::string Car;
    std::string Bus1;
    std::string Bus2;
    std::string Fire;

    void Awake() override;
    void OnDestroy() override;

    // Plays once, unless the clip is unset, sound is off or the game's time is not running at
    // exactly normal speed (a paused game stays silent).
    void Play(const std::string& clip);
    // Run by the caller on its own object: waits `time` seconds of game time, then plays with the
    // same checks made at that moment.
    engine::Routine PlayWait(std::string clip, float time);
    // Settings toggles pass their new value: true switches sound (music) off.
    void OnClickSound(bool state);
    void OnClickMusic(bool state);

    // The long-lived object with its source and the game's clips in their slots; the one already
    // kept, if there is one.
    static AudioManager* Create();
    // Fills every slot with the game's clip name.
    void AssignDefaultClips();
    // Makes every clip of the game known by name and length, so a front end can synthesise the
    // ones it has no file for. A clip already registered keeps its length.
    static void RegisterClips();

    static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
