#pragma once
// Pointer files for --replay, written the way a finger would move.
#include <string>

#include "app/desktop/pointer_log.h"
#include "game/levels/level_parser.h"

namespace desktop_test {

// The stored solution of a level: each stroke pressed on its first point, one point a frame,
// released on its last, with a short pause between strokes.
inline std::string SolutionReplay(const game::LevelData& level, double start) {
    constexpr double kFrame = 1.0 / 60;
    std::string lines;
    double t = start;
    for (const game::LevelStroke& stroke : level.solution) {
        for (std::size_t i = 0; i < stroke.points.size(); ++i) {
            engine::Vec2 w = stroke.points[i];
            // The gameplay camera: centred, 10 units over the 1920 px, y down from the top.
            engine::Vec2 topLeft{540 + w.x * 192, 960 - w.y * 192};
            lines += app::desktop::FormatPointerEvent({t, true, topLeft}) + "\n";
            if (i + 1 == stroke.points.size())
                lines += app::desktop::FormatPointerEvent({t + kFrame, false, topLeft}) + "\n";
            t += kFrame;
        }
        t += 10 * kFrame;
    }
    return lines;
}

// A tap at a point of the interface (pixels, origin at the top left): down at t, up 0.1 s later.
inline std::string TapReplay(double t, engine::Vec2 topLeft) {
    return app::desktop::FormatPointerEvent({t, true, topLeft}) + "\n" +
           app::desktop::FormatPointerEvent({t + 0.1, false, topLeft}) + "\n";
}

}  // namespace desktop_test
