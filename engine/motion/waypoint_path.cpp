/*
 * Moves an object along its waypoints by spending a distance leg by leg. Update turns speed and
 * frame time into that distance, Advance spends it, and StepTarget picks the next target each time
 * one is reached.
 */
#include "engine/motion/waypoint_path.h"

#include <cmath>

#include "engine/time/time.h"

namespace engine {

void WaypointPath::Start() {
    if (waypoints.empty()) return;
    transform().localPosition = waypoints.front();
    target_ = waypoints.size() > 1 ? 1 : 0;
    direction_ = 1;
    finished_ = waypoints.size() < 2;
}

void WaypointPath::Update() {
    if (speed > 0) Advance(speed * Time::deltaTime);
}

void WaypointPath::Advance(float distance) {
    if (finished_ || waypoints.size() < 2 || distance <= 0) return;
    Vec3& at = transform().localPosition;
    // Bounded: a path whose waypoints all coincide has no length to use the distance up on.
    for (std::size_t legs = 0; distance > 0 && legs <= 2 * waypoints.size(); ++legs) {
        const Vec3 to = waypoints[std::size_t(target_)];
        const Vec3 gap = to - at;
        const float left = gap.Magnitude();
        if (left > 0) Face(gap.x);
        if (left > distance) {
            at = at + gap * (distance / left);
            return;
        }
        at = to;
        // With 5 to go and 2 left on this leg, 3 carries over to the next.
        distance -= left;
        // Real progress restarts the count, so only a run of zero-length legs trips the bound.
        if (left > 0) legs = 0;
        if (!StepTarget()) {
            finished_ = true;
            return;
        }
    }
}

bool WaypointPath::StepTarget() {
    const int last = int(waypoints.size()) - 1;
    const int next = target_ + direction_;
    if (next >= 0 && next <= last) {
        target_ = next;
        return true;
    }
    switch (loop) {
        case PathLoop::Loop:
            target_ = 0;
            return true;
        case PathLoop::PingPong:
            // At index 3 of 0..3, direction turns to -1 and the target becomes 2.
            direction_ = -direction_;
            target_ += direction_;
            return true;
        case PathLoop::Once:
            return false;
    }
    return false;
}

void WaypointPath::Face(float dx) {
    if (!faceTravel || std::abs(dx) < 1e-6f) return;
    float& sx = transform().localScale.x;
    // Taking the absolute value first keeps the scale's size and makes repeated calls harmless.
    sx = dx < 0 ? std::abs(sx) : -std::abs(sx);
}

}  // namespace engine
