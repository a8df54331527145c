#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class WaypointPath;
}

namespace game {

// A monster on a route: still while the paths are drawn, it takes its speed when the
// characters start walking, so a path drawn across its route may meet it.
class MonsterMoving : public engine::Behaviour {
  public:
    float movementSpeed = 1;
    engine::WaypointPath* path = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void Moving(bool state);
};

}  // namespace game
