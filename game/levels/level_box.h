#pragma once
#include "engine/math/vec.h"

namespace game {

// A trigger box as a level file gives it: relative to its object's position.
struct LevelBox {
    engine::Vec2 offset{};
    engine::Vec2 size{1, 1};
};

}  // namespace game
