#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class AudioSource;
}

namespace game {

// A scene's background music on its own source; follows the music switch.
class Music : public engine::Behaviour {
  public:
    std::vector<std::string> ListBgMusic;
    // The source set up in the scene; when left null, the one on this object.
    engine::AudioSource* audioSource = nullptr;

    // A game with its music switched off starts the track silently, never with a blip.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // true mutes; the music keeps its position while muted.
    void ReceivedStateMusic(bool state);

    // A scene's player of the game's background music, looping from when the scene starts.
    static Music* Create();
};

}  // namespace game
