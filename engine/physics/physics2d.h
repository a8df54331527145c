#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class BoxCollider2D;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vec2 point{};
    float distance = 0;  // world units from the segment's start
    explicit operator bool() const { return collider != nullptr; }
};

// The trigger world: every BoxCollider2D in creation order. Only live boxes (enabled, on an active
// object not being destroyed) take part in steps and queries.
class Physics2D {
  public:
    // Finds the pairs of live boxes that began to overlap since the previous step (boxes on the
    // same object excepted), then hands each pair to both objects' live behaviours
    // (OnTriggerEnter2D), older box first. A box that comes back live while overlapping counts as
    // a new enter.
    static void Step();
    // Forgets which boxes were touching: every overlap counts as new at the next step. Boxes stay
    // registered for as long as they exist.
    static void Clear();
    // Bytes held to remember which boxes touch; it follows the number of touching pairs.
    static std::size_t touchMemoryBytes();

    // The box containing `world` with the lowest world z; ties go to the most recently created.
    static BoxCollider2D* OverlapPoint(Vec2 world);
    // Every box containing `world`, in OverlapPoint's order of preference.
    static std::vector<BoxCollider2D*> OverlapPointAll(Vec2 world);
    // The first box the segment a→b enters (a segment that starts inside a box hits it at distance
    // 0). Equal distances are settled as in OverlapPoint.
    static RaycastHit2D Linecast(Vec2 a, Vec2 b);
    // The same, among boxes whose object carries `tag`.
    static RaycastHit2D Linecast(Vec2 a, Vec2 b, const std::string& tag);

  private:
    friend class BoxCollider2D;
    static void Register(BoxCollider2D* box);
    static void Unregister(BoxCollider2D* box);
    static void DropGone();
};

}  // namespace engine
