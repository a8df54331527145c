#pragma once
#include <algorithm>

#include "engine/math/vec.h"

namespace engine {

// An axis-aligned box in world units. A box is closed: a point on its edge is inside it, but two
// boxes that only share an edge do not overlap.
struct Bounds2D {
    Vec2 center{};
    Vec2 extents{};  // half the size

    constexpr Vec2 min() const { return center - extents; }
    constexpr Vec2 max() const { return center + extents; }
    constexpr Vec2 size() const { return extents * 2; }

    constexpr bool Contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
    constexpr bool Overlaps(const Bounds2D& o) const {
        return min().x < o.max().x && o.min().x < max().x && min().y < o.max().y &&
               o.min().y < max().y;
    }
};

}  // namespace engine
