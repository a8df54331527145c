#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {

// A polyline with a brush look (material and texture). State only; the front end draws it.
class LineRenderer : public Component {
    ENGINE_COMPONENT(LineRenderer, Component)
  public:
    std::vector<Vec3> points;  // in world space, or local to the object when !useWorldSpace
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    std::string material;
    std::string texture;
    int sortingOrder = 0;
    bool useWorldSpace = true;
    bool enabled = true;

    int positionCount() const { return int(points.size()); }
    // New points start at the origin; a negative count is a mistake and empties the line.
    void SetPositionCount(int n);
    // An index outside [0, positionCount) is a mistake and changes nothing.
    void SetPosition(int i, Vec3 p);
    Vec3 GetPosition(int i) const;
    // Point i in world space whatever useWorldSpace says, for the front end.
    Vec3 WorldPosition(int i) const;
    // Width and colour along the line, t in [0, 1] from start to end.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;
};

}  // namespace engine
