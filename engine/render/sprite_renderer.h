#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {

// A sprite drawn at its object's transform. State only: the front end looks the sprite up by name.
class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer, Component)
  public:
    std::string sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false, flipY = false;
    Vec2 size{0, 0};  // world units; zero means the sprite's native size
    bool enabled = true;
};

}  // namespace engine
