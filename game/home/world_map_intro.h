#pragma once
#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// The world-map animation of the menu's first open: the earth turns, zooms in until it fills
// the screen, the clouds part over the map; then the first open is stored, the starting gold is
// given (or the won gold counted up) and the building tutorial starts.
class WorldMapIntro : public engine::Behaviour {
  public:
    static constexpr int kStartingGold = 200;
    static constexpr float kEarthZoom = 65;
    static constexpr int kCloudSorting = 43;

    engine::SkeletonAnimation* animEarth = nullptr;
    engine::SkeletonAnimation* animCloud = nullptr;
    engine::GameObject* backdrop = nullptr;  // the space behind the earth, gone with it

    void OnEnable() override;

    // Whether the intro has ended (its object is then scaled to nothing).
    bool done() const { return done_; }

  private:
    engine::Routine Play();
    void Finish();
    bool started_ = false;
    bool done_ = false;
};

}  // namespace game
