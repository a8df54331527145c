#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
  public:
    // Labels do not catch the pointer unless asked to, so a button's label never hides it.
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 40;  // reference units
    bool bold = false;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // 0: no outline
};

}  // namespace engine
