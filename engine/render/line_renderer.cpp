/*
 * Bounds-checked access to the points of a polyline, plus the width and colour blends along it.
 * SetPosition and GetPosition pass through one range check, which reports a bad index and lets the
 * caller carry on: the write is dropped, the read gives a default point. WorldPosition builds on
 * that read and so inherits its fallback.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
// The message is put together only for a point out of range: this runs for every point read.
bool InRange(const LineRenderer& line, int i, const char* verb) {
    if (i >= 0 && i < line.positionCount()) return true;
    EngineAssert(false, std::string("LineRenderer.") + verb + "(" + std::to_string(i) +
                            ") out of range on '" + line.gameObject()->name + "' with " +
                            std::to_string(line.positionCount()) + " points");
    return false;
}
}  // namespace

void LineRenderer::SetPositionCount(int n) {
    if (n < 0)
        EngineAssert(false, "LineRenderer.SetPositionCount(" + std::to_string(n) + ") on '" +
                                gameObject()->name + "'");
    // A negative n cast straight to size_t would ask for an enormous size, hence the clamp to 0
    // first.
    points.resize(std::size_t(std::max(n, 0)));
}

void LineRenderer::SetPosition(int i, Vec3 p) {
    if (InRange(*this, i, "SetPosition")) points[std::size_t(i)] = p;
}

Vec3 LineRenderer::GetPosition(int i) const {
    return InRange(*this, i, "GetPosition") ? points[std::size_t(i)] : Vec3{};
}

Vec3 LineRenderer::WorldPosition(int i) const {
    Vec3 p = GetPosition(i);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const {
    // Outside [0, 1] the end values hold: widths 0.1 to 0.3 give 0.2 at t = 0.5 and 0.3 at t = 2.
    t = std::clamp(t, 0.0f, 1.0f);
    return startWidth + (endWidth - startWidth) * t;
}

Color LineRenderer::ColorAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g),
            mix(startColor.b, endColor.b), mix(startColor.a, endColor.a)};
}

}  // namespace engine
