#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace game {

// A glitter that loops while its object is enabled: the effects of the list are shown one at a
// time, a second each, wrapping from the last to the first.
class EffectGold : public engine::Behaviour {
  public:
    static constexpr float kShowSeconds = 1;

    std::vector<engine::GameObject*> listEffects;  // inactive in the template

    void OnEnable() override;

  private:
    engine::Routine Glitter();
};

}  // namespace game
