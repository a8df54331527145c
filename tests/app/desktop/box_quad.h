#pragma once
// Quads for drawing tests.
#include "app/desktop/draw_context.h"

namespace desktop_test {

// An unturned quad over pixels [x0, x1) × [y0, y1), origin top left.
inline app::desktop::Quad Box(float x0, float y0, float x1, float y1) {
    return {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
}

}  // namespace desktop_test
