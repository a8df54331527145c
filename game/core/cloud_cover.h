#pragma once
#include "engine/core/behaviour.h"

namespace game {

// The clouds of the scene transition. Each time its object becomes active the clouds play one
// motion: closing in from the screen's edges until they cover it, or opening out from the
// covered screen. Purely a look: nothing waits on it and it takes no pointer.
class CloudCover : public engine::Behaviour {
  public:
    static constexpr float kMotionSeconds = 0.8f;

    bool closing = true;

    void OnEnable() override;

    // Builds the clouds as children of `parent` (stretched over the screen).
    static CloudCover* Build(engine::GameObject* parent, const char* name, bool closing);
};

}  // namespace game
