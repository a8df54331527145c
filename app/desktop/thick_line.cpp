#include "app/desktop/thick_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::desktop {

namespace {

// How far (pixels) a mitre may stand outside the round joint it stands for.
constexpr float kCornerPixels = 0.3f;
// How far a point may lie off the straight line that stands for it and its neighbours, and how
// many points one straight line may stand for.
constexpr float kStraightPixels = 0.25f;
constexpr std::size_t kLongestRun = 32;

// Narrows [lo, hi] to the x for which a * x + b lies in [from, to].
void Constrain(float a, float b, float from, float to, float& lo, float& hi) {
    if (std::abs(a) < 1e-6f) {
        if (b < from || b > to) hi = -std::numeric_limits<float>::infinity();
        return;
    }
    float x0 = (from - b) / a, x1 = (to - b) / a;
    if (x0 > x1) std::swap(x0, x1);
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
}

}  // namespace

void ThickLine::Straighten(std::vector<engine::Vec2>& p) {
    if (p.size() < 3) return;
    // A finger's path is sampled every pixel or two, mostly along gentle curves: a run of points
    // that all lie within kStraightPixels of the chord from its first to its last is drawn as
    // that chord, which moves no edge by more than that.
    std::size_t kept = 1;  // p[0, kept) is the result so far; p[kept - 1] the run's start
    std::size_t i = 1;
    while (i < p.size()) {
        const engine::Vec2 a = p[kept - 1];
        std::size_t end = i;  // the farthest point the chord from a may reach
        for (std::size_t j = i + 1; j < p.size() && j - (i - 1) <= kLongestRun; ++j) {
            engine::Vec2 d = p[j] - a;
            float length = d.Magnitude();
            bool straight = length > 0;
            for (std::size_t k = i; straight && k < j; ++k) {
                engine::Vec2 q = p[k] - a;
                // Off the chord, or behind its start or past its end.
                float along = engine::Vec2::Dot(q, d) / length;
                float across = std::abs(q.x * d.y - q.y * d.x) / length;
                straight = across <= kStraightPixels && along >= 0 && along <= length;
            }
            if (!straight) break;
            end = j;
        }
        p[kept++] = p[end];
        i = end + 1;
    }
    p.resize(kept);
}

void ThickLine::Add(int row, float x0, float x1) {
    int i = row - top_;
    if (i < 0 || i >= int(rows_.size()) || x1 < x0) return;
    rows_[std::size_t(i)].push_back({x0, x1});
}

void ThickLine::AddDisc(engine::Vec2 c, float radius) {
    int first = int(std::ceil(c.y - radius - 0.5f)), last = int(std::floor(c.y + radius - 0.5f));
    for (int row = first; row <= last; ++row) {
        float dy = float(row) + 0.5f - c.y;
        float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        Add(row, c.x - half, c.x + half);
    }
}

const std::vector<SDL_Rect>& ThickLine::Spans(const std::vector<engine::Vec2>& raw, float width,
                                              int height) {
    spans_.clear();
    const float r = width / 2;
    if (raw.empty() || r <= 0.05f || height <= 0) return spans_;
    // Points on top of each other make no segment and no direction.
    std::vector<engine::Vec2>& p = points_;
    p.clear();
    for (engine::Vec2 q : raw)
        if (p.empty() || (q - p.back()).SqrMagnitude() > 1e-4f) p.push_back(q);
    Straighten(p);

    float y0 = p[0].y, y1 = p[0].y;
    for (engine::Vec2 q : p) {
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    top_ = std::max(0, int(std::floor(y0 - r)));
    int bottom = std::min(height - 1, int(std::ceil(y1 + r)));
    if (bottom < top_) return spans_;
    rows_.resize(std::size_t(bottom - top_ + 1));
    for (auto& row : rows_) row.clear();

    // At a joint the two segments' rectangles leave a wedge open on the outside of the turn,
    // as deep as the line is wide. Where the turn is gentle each rectangle reaches past the
    // joint until their outer edges meet (a mitre, standing at most kCornerPixels outside the
    // round joint); elsewhere, and at the ends, a disc rounds it off.
    const float mitreLimit = r / (r + kCornerPixels);  // cosine of the largest half turn
    reach_.assign(p.size(), 0);
    disc_.assign(p.size(), true);
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        engine::Vec2 d0 = (p[i] - p[i - 1]).Normalized(), d1 = (p[i + 1] - p[i]).Normalized();
        float cosHalf = std::sqrt(std::max(0.0f, (1 + engine::Vec2::Dot(d0, d1)) / 2));
        if (cosHalf < mitreLimit) continue;
        disc_[i] = false;
        reach_[i] = r * std::sqrt(std::max(0.0f, 1 - cosHalf * cosHalf)) / cosHalf;
    }

    // Each segment's straight part, row by row.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        engine::Vec2 a = p[i], b = p[i + 1];
        engine::Vec2 d = b - a;
        float length = d.Magnitude();
        d = d / length;
        const float before = reach_[i], after = reach_[i + 1];
        const float margin = r + std::max(before, after);
        int first = int(std::ceil(std::min(a.y, b.y) - margin - 0.5f));
        int last = int(std::floor(std::max(a.y, b.y) + margin - 0.5f));
        for (int row = first; row <= last; ++row) {
            float dy = float(row) + 0.5f - a.y;
            float lo = -std::numeric_limits<float>::infinity();
            float hi = std::numeric_limits<float>::infinity();
            // Along the segment from a (0 to its length, and the reach past each joint), and
            // across it (within the radius).
            Constrain(d.x, dy * d.y - a.x * d.x, -before, length + after, lo, hi);
            Constrain(-d.y, dy * d.x + a.x * d.y, -r, r, lo, hi);
            Add(row, lo, hi);
        }
    }
    for (std::size_t i = 0; i < p.size(); ++i)
        if (disc_[i]) AddDisc(p[i], r);

    // Pixels whose centres fall inside, merged along each row, and stacked where rows agree.
    open_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        auto& row = rows_[i];
        std::swap(open_, below_);
        open_.clear();
        std::size_t above = 0;  // next of the previous row's rectangles to match
        const int y = top_ + int(i);
        auto close = [&](int from, int to) {
            while (above < below_.size() && spans_[below_[above]].x < from) ++above;
            if (above < below_.size() && spans_[below_[above]].x == from &&
                spans_[below_[above]].w == to - from + 1) {
                // The same extent right above: one taller rectangle.
                ++spans_[below_[above]].h;
                open_.push_back(below_[above++]);
                return;
            }
            open_.push_back(spans_.size());
            spans_.push_back({from, y, to - from + 1, 1});
        };
        std::sort(row.begin(), row.end(),
                  [](const Interval& a, const Interval& b) { return a.x0 < b.x0; });
        int from = 0, to = -1;
        bool any = false;
        for (const Interval& v : row) {
            int a = int(std::ceil(v.x0 - 0.5f)), b = int(std::floor(v.x1 - 0.5f));
            if (b < a) continue;
            if (any && a <= to + 1) {
                to = std::max(to, b);
                continue;
            }
            if (any) close(from, to);
            from = a;
            to = b;
            any = true;
        }
        if (any) close(from, to);
    }
    return spans_;
}

}  // namespace app::desktop
