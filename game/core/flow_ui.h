#pragma once
#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace game {

// A menu element shown only from a given level on. Rewards and shop buttons stay quiet while it
// is hidden (notShow).
class FlowUI : public engine::Behaviour {
  public:
    // First level at which the element shows.
    int level = 1;
    // Delay before the second look at the level.
    float time = 1;
    // The scale it shows at: its local x scale when it is made.
    float scaleX = 1;
    bool useEffect = true;
    bool notShow = false;

    void Awake() override;

  private:
    engine::Routine CheckLevel();
};

}  // namespace game
