#include "app/desktop/thick_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using app::desktop::ThickLine;
using engine::Vec2;

constexpr int kSize = 200;

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float length2 = Vec2::Dot(d, d);
    float t = length2 > 0 ? std::clamp(Vec2::Dot(p - a, d) / length2, 0.0f, 1.0f) : 0;
    return (p - (a + d * t)).Magnitude();
}

float DistanceToPath(Vec2 p, const std::vector<Vec2>& path) {
    float best = (p - path[0]).Magnitude();
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        best = std::min(best, DistanceToSegment(p, path[i], path[i + 1]));
    return best;
}

// Which pixels the rectangles cover, and how often each.
std::vector<int> Coverage(const std::vector<SDL_Rect>& rects) {
    std::vector<int> count(kSize * kSize, 0);
    for (const SDL_Rect& r : rects)
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, kSize); ++y)
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, kSize); ++x)
                ++count[std::size_t(y * kSize + x)];
    return count;
}

struct PathCase {
    const char* name;
    std::vector<Vec2> points;
    float width;
};

std::vector<PathCase> Cases() {
    std::vector<Vec2> wave, loop;
    // A finger's wave, a point every 1.5 pixels.
    for (int i = 0; i < 100; ++i)
        wave.push_back({20 + 1.5f * float(i), 100 + 30 * std::sin(float(i) * 0.08f)});
    // A loop that crosses itself, with a sharp turn at its end.
    for (int i = 0; i <= 120; ++i) {
        float a = float(i) * 0.06f;
        loop.push_back({100 + 50 * std::cos(a) + float(i) * 0.3f, 100 + 50 * std::sin(a)});
    }
    loop.push_back({60, 190});
    return {{"wave", wave, 14},
            {"crossing loop", loop, 9},
            {"one point", {{50, 50}}, 10},
            {"sharp corner", {{20, 20}, {150, 30}, {30, 60}}, 12},
            {"repeated points", {{40, 40}, {40, 40}, {120, 140}, {120, 140}}, 7}};
}

// Every pixel whose centre lies within the half width of the path is covered exactly once (a
// translucent path blends once where it crosses itself), and nothing else is, but for pixels
// within a fraction of a pixel of the edge (joints drawn without a disc, points dropped off
// nearly straight runs).
TEST(ThickLineTest, CoversThePathsPixelsOnceEach) {
    ThickLine line;
    for (const PathCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::vector<int> count = Coverage(line.Spans(c.points, c.width, kSize));
        int inside = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                float d = DistanceToPath({float(x) + 0.5f, float(y) + 0.5f}, c.points);
                int n = count[std::size_t(y * kSize + x)];
                ASSERT_LE(n, 1) << "pixel " << x << "," << y << " covered twice";
                if (std::abs(d - c.width / 2) < 0.6f) continue;
                ASSERT_EQ(n, d < c.width / 2 ? 1 : 0) << "pixel " << x << "," << y;
                inside += n;
            }
        }
        EXPECT_GT(inside, 0);
    }
}

TEST(ThickLineTest, RowsOutsideTheTargetAreLeftOut) {
    ThickLine line;
    const std::vector<SDL_Rect>& rects = line.Spans({{10, -30}, {60, 250}}, 20, kSize);
    ASSERT_FALSE(rects.empty());
    for (const SDL_Rect& r : rects) {
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y + r.h, kSize);
    }
    EXPECT_TRUE(line.Spans({{10, 10}, {20, 20}}, 0, kSize).empty());
    EXPECT_TRUE(line.Spans({}, 10, kSize).empty());
}

}  // namespace
