#pragma once
// A transform's place, scale and turn in the world, worked out once, mapping points as
// Transform::TransformPoint maps each (the same arithmetic, so the very same results) without
// climbing the chain of parents again for every point.
#include <cmath>

#include "engine/core/object.h"

namespace app::desktop {

class WorldPlacement {
  public:
    explicit WorldPlacement(const engine::Transform& t)
        : position_(t.position()), scale_(t.lossyScale()), degrees_(t.rotationZ()) {
        if (degrees_ != 0) {
            const float r = degrees_ * engine::kDeg2Rad;
            cos_ = std::cos(r);
            sin_ = std::sin(r);
        }
    }
    engine::Vec3 Map(engine::Vec3 local) const {
        const engine::Vec3 v{local.x * scale_.x, local.y * scale_.y, local.z};
        if (degrees_ == 0) return position_ + v;
        return position_ + engine::Vec3{v.x * cos_ - v.y * sin_, v.x * sin_ + v.y * cos_, v.z};
    }

  private:
    engine::Vec3 position_, scale_;
    float degrees_;
    float cos_ = 1, sin_ = 0;
};

}  // namespace app::desktop
