#pragma once
#include "engine/core/object.h"

namespace engine {

// An orthographic camera looking down -z at its transform's position. Screen points are pixels
// of the current runtime's screen, origin at the bottom left. The camera's rotation is not used.
class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)
  public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;  // half the view's height, in world units
    Color backgroundColor = Color::Black();

    // The first camera (in creation order) on an active object tagged "MainCamera", else the
    // first camera on an active object; null when there is none.
    static Camera* main();

    // z of the result is the camera's own z: the point lies in the camera's plane.
    Vec3 ScreenToWorldPoint(Vec2 screenPixels) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    float WorldUnitsPerPixel() const;
    // The view's size in world units (height 2 × orthographicSize, width by the screen's aspect).
    Vec2 ViewSize() const;
};

}  // namespace engine
