#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace engine {

// What a path does at its last waypoint: go on to the first (a closed round), turn back along
// the way it came, or stop there.
enum class PathLoop { Loop, PingPong, Once };

// Moves its object through waypoints (local positions, in its parent's space) at `speed` units
// per second of game time, in straight lines. Each frame covers speed × deltaTime of the path,
// carried across waypoints, so fixed steps land exactly where the distance says. Speed 0 holds
// the object where it is; setting a speed again carries on from there.
class WaypointPath : public Behaviour {
    ENGINE_COMPONENT(WaypointPath, Behaviour)
  public:
    std::vector<Vec3> waypoints;
    float speed = 0;
    PathLoop loop = PathLoop::PingPong;
    // Mirrors the object's x scale to face its way along x: a positive scale while it moves left
    // (art drawn facing left), negative while it moves right. Vertical legs keep the facing.
    bool faceTravel = true;

    // The object is put on the first waypoint and heads for the second.
    void Start() override;
    void Update() override;

    // Advances the object by `distance` along the path at once.
    void Advance(float distance);

    int target() const { return target_; }
    bool finished() const { return finished_; }

  private:
    void Face(float dx);
    // The waypoint after `target_` in the direction of travel; false at the end of a Once path.
    bool StepTarget();

    int target_ = 1;
    int direction_ = 1;
    bool finished_ = false;
};

}  // namespace engine
