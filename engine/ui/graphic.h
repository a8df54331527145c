#pragma once
#include "engine/core/object.h"

namespace engine {

class Canvas;
class RectTransform;

// Something the front end draws in a canvas; the raycast targets of the event system.
class Graphic : public Component {
    ENGINE_COMPONENT(Graphic, Component)
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    bool enabled = true;

    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above it; null outside any canvas.
    Canvas* canvas() const;
};

}  // namespace engine
