#pragma once
// A transform's place, scale and turn in the world, worked out once: Transform::TransformPoint
// maps a point with one, and a caller mapping many points of one transform (a drawn sprite's
// corners) keeps one instead of climbing the chain of parents again for every point.
#include <cmath>

#include "engine/core/object.h"

namespace engine {

class WorldPlacement {
  public:
    explicit WorldPlacement(const Transform& t)
        : position_(t.position()), scale_(t.lossyScale()), degrees_(t.rotationZ()) {
        if (degrees_ != 0) {
            const float r = degrees_ * kDeg2Rad;
            cos_ = std::cos(r);
            sin_ = std::sin(r);
        }
    }
    Vec3 Map(Vec3 local) const {
        const Vec3 v{local.x * scale_.x, local.y * scale_.y, local.z};
        if (degrees_ == 0) return position_ + v;
        return position_ + Vec3{v.x * cos_ - v.y * sin_, v.x * sin_ + v.y * cos_, v.z};
    }

  private:
    Vec3 position_, scale_;
    float degrees_;
    float cos_ = 1, sin_ = 0;
};

}  // namespace engine
