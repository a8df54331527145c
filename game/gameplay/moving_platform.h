#pragma once
#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// Something that drives across the level once, when the characters start walking (a car on
// its road): it is a monster to a character whose stroke crossed a hazard, and a hit stops it.
class MovingPlatform : public engine::Behaviour {
  public:
    static constexpr float kSoundPeriod = 2.5f;

    float time = 1;         // how long its drive takes
    engine::Vec3 posEnd{};  // where it drives to (local position)
    int count = 0;          // walk starts received
    // Its animation state, when it has one: "get hit" once hit.
    engine::SkeletonAnimation* anim = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void Moving(bool state);
    // Stops it where it is.
    void MoveStop();

  private:
    engine::Routine SoundFx();
};

}  // namespace game
