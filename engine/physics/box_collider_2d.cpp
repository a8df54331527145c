/*
 * Keeps a box registered with Physics2D for its whole life and computes its world bounds on
 * demand.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/physics/physics2d.h"

namespace engine {

BoxCollider2D::BoxCollider2D() {
    Physics2D::Register(this);
}
BoxCollider2D::~BoxCollider2D() {
    Physics2D::Unregister(this);
}

Bounds2D BoxCollider2D::bounds() const {
    // Without an object there is no transform to apply, so offset serves as the centre.
    if (!gameObject()) return {offset, {std::abs(size.x) / 2, std::abs(size.y) / 2}};
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    Vec2 center = t.TransformPoint(Vec3(offset));
    return {center, {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2}};
}

}  // namespace engine
