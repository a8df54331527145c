#pragma once
// A thick polyline of one width and one colour as the rows of pixels it covers: the union of
// its segments, with round ends, round joints where the path turns sharply and mitres (within
// a third of a pixel of round) where it bends gently. One rectangle per row and strand, instead of
// a disc of triangles at every point, so a long path costs little to fill and, being a union,
// blends once where its segments overlap.
#include <SDL.h>

#include <vector>

#include "engine/math/vec.h"

namespace app::desktop {

class ThickLine {
  public:
    // The pixels (centres inside) of the path through `points`, `width` pixels wide, within
    // rows 0 to `height` - 1. Rows of the same extent one above the other share a rectangle.
    const std::vector<SDL_Rect>& Spans(const std::vector<engine::Vec2>& points, float width,
                                       int height);

  private:
    struct Interval {
        float x0, x1;
    };
    void Add(int row, float x0, float x1);
    void AddDisc(engine::Vec2 c, float radius);
    // Drops the points that lie (nearly) on the straight line between their neighbours.
    static void Straighten(std::vector<engine::Vec2>& points);

    std::vector<engine::Vec2> points_;
    std::vector<float> reach_;  // how far past each point its segments reach (a mitre)
    std::vector<bool> disc_;    // whether a point is rounded off by a disc

    int top_ = 0;
    std::vector<std::vector<Interval>> rows_;
    std::vector<SDL_Rect> spans_;
    // Rectangles reaching down to the row just made, and to the one before, left to right.
    std::vector<std::size_t> open_, below_;
};

}  // namespace app::desktop
