#pragma once
#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class Image;
}

namespace game {

// The splash: fills its progress bar, then loads the first playable scene, the gameplay scene
// for a new player and the menu otherwise. The long-lived services are made with its scene, so
// the saved records are loaded before the bar fills.
class LoadingSpash : public engine::Behaviour {
  public:
    static constexpr float kWaitSeconds = 1;
    // Up to this level, and while no remote configuration was ever fetched, a player is new.
    static constexpr int kLastNewPlayerLevel = 3;

    engine::Image* foreground = nullptr;  // the bar; fills from the amount the scene gives it
    float timeFill = 1.5f;                // seconds the bar takes to fill

    void Start() override;

    // The first scene for the saved level and the "OptionLogic" flag, then the analytics level
    // property "0" for a player at level 1.
    static void LoadFirstScene();

  private:
    engine::Routine Fill();
};

}  // namespace game
