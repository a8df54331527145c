/*
 * Fits the interface into a drawable and converts points between window, drawable and interface
 * coordinates. Fit settles one scale and two offsets; ToDrawable and ToScreen apply them in
 * opposite directions, each flipping y, and WindowToScreen goes through ToScreen after turning
 * window points into pixels.
 */
#include "app/desktop/letterbox.h"

#include <algorithm>

namespace app::desktop {

Letterbox Letterbox::Fit(int drawableWidth, int drawableHeight) {
    Letterbox box;
    // Leaving the defaults keeps scale above zero, which ToScreen divides by.
    if (drawableWidth <= 0 || drawableHeight <= 0) return box;
    box.drawableWidth = drawableWidth;
    box.drawableHeight = drawableHeight;
    // The smaller ratio lets both sides fit. A 1920 × 1080 drawable gives min(1.78, 0.5625) =
    // 0.5625, so the picture is 607.5 pixels wide with offsetX 656.25 and offsetY 0.
    box.scale =
        std::min(float(drawableWidth) / kInterfaceWidth, float(drawableHeight) / kInterfaceHeight);
    box.offsetX = (float(drawableWidth) - kInterfaceWidth * box.scale) / 2;
    box.offsetY = (float(drawableHeight) - kInterfaceHeight * box.scale) / 2;
    return box;
}

engine::Vec2 Letterbox::ToDrawable(engine::Vec2 screen) const {
    return {offsetX + screen.x * scale, offsetY + (kInterfaceHeight - screen.y) * scale};
}

engine::Vec2 Letterbox::ToScreen(engine::Vec2 drawable) const {
    return {(drawable.x - offsetX) / scale, kInterfaceHeight - (drawable.y - offsetY) / scale};
}

engine::Vec2 Letterbox::WindowToScreen(engine::Vec2 windowPoint, int windowWidth,
                                       int windowHeight) const {
    float sx = windowWidth > 0 ? float(drawableWidth) / windowWidth : 1;
    float sy = windowHeight > 0 ? float(drawableHeight) / windowHeight : 1;
    engine::Vec2 screen = ToScreen({windowPoint.x * sx, windowPoint.y * sy});
    return {std::clamp(screen.x, 0.0f, float(kInterfaceWidth)),
            std::clamp(screen.y, 0.0f, float(kInterfaceHeight))};
}

engine::Vec2 ScreenToTopLeft(engine::Vec2 screen) {
    return {screen.x, kInterfaceHeight - screen.y};
}

engine::Vec2 TopLeftToScreen(engine::Vec2 topLeft) {
    return {topLeft.x, kInterfaceHeight - topLeft.y};
}

}  // namespace app::desktop
