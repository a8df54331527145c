#pragma once
// How the window's pixels map to the runtime's screen. The runtime's screen is always the
// 1080 × 1920 interface (origin bottom-left, as the engine's pointer and canvases use); the
// window shows it whole, centred and scaled, with bars on the sides or above and below. World
// camera and canvases share that one area, so they stay aligned at any window size.
#include "engine/math/vec.h"

namespace app::desktop {

inline constexpr int kInterfaceWidth = 1080;
inline constexpr int kInterfaceHeight = 1920;

struct Letterbox {
    // Drawable size in pixels (high-density displays have more pixels than window points).
    int drawableWidth = kInterfaceWidth;
    int drawableHeight = kInterfaceHeight;
    float scale = 1;    // drawable pixels per interface pixel
    float offsetX = 0;  // drawable pixels of the bar on the left
    float offsetY = 0;  // drawable pixels of the bar on top

    // The largest centred 9:16 area of the drawable. A drawable of no size keeps scale 1.
    static Letterbox Fit(int drawableWidth, int drawableHeight);
    bool operator==(const Letterbox&) const = default;

    // Interface pixels (origin bottom-left) to drawable pixels (origin top-left), and back.
    engine::Vec2 ToDrawable(engine::Vec2 screen) const;
    engine::Vec2 ToScreen(engine::Vec2 drawable) const;
    // A window point (origin top-left) to interface pixels, for a window `windowWidth` points
    // wide whose drawable is drawableWidth pixels wide. Points in the bars clamp to the edge,
    // so a drag that leaves the picture keeps going along its border.
    engine::Vec2 WindowToScreen(engine::Vec2 windowPoint, int windowWidth, int windowHeight) const;
};

// Interface pixels with the origin at the top left (as recorded input is written) and back.
engine::Vec2 ScreenToTopLeft(engine::Vec2 screen);
engine::Vec2 TopLeftToScreen(engine::Vec2 topLeft);

}  // namespace app::desktop
