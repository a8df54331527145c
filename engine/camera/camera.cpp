/*
 * Registers every living camera in one list and converts between screen pixels and world units.
 * main() scans that list. The conversions share one scale, the view height over the screen height,
 * used on both axes around the camera's position, which maps to the screen's centre.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

std::vector<Camera*>& Cameras() {
    // Local to the function, so it exists before the first camera registers, even one made during
    // static initialisation.
    static std::vector<Camera*> all;  // creation order
    return all;
}

bool OnLiveObject(const Camera* c) {
    const GameObject* g = c->gameObject();
    return g && g->activeInHierarchy() && !g->destroyRequested();
}

Vec2 ScreenSize() {
    // Without a runtime (or with a degenerate screen) fall back to the reference portrait size,
    // so a conversion never divides by zero.
    constexpr Vec2 kReference{1080, 1920};
    if (!Runtime::HasCurrent()) return kReference;
    const Runtime& r = Runtime::Current();
    if (r.screenWidth() <= 0 || r.screenHeight() <= 0) {
        EngineAssert(false, "CAMERA: screen size " + std::to_string(r.screenWidth()) + "x" +
                                std::to_string(r.screenHeight()) + " is empty");
        return kReference;
    }
    return {float(r.screenWidth()), float(r.screenHeight())};
}

Vec3 EyeOf(const Camera& c) {
    // transform() dereferences the object, so a camera without one looks from the origin instead.
    return c.gameObject() ? c.transform().position() : Vec3{};
}

}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}
Camera::~Camera() {
    std::erase(Cameras(), this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!OnLiveObject(c)) continue;
        if (c->CompareTag("MainCamera")) return c;
        // Only a fallback: the scan goes on, since a tagged camera later in the list wins.
        if (!first) first = c;
    }
    return first;
}

float Camera::WorldUnitsPerPixel() const {
    return 2 * orthographicSize / ScreenSize().y;
}

Vec2 Camera::ViewSize() const {
    Vec2 screen = ScreenSize();
    float height = 2 * orthographicSize;
    // With orthographicSize 5 on a 1080x1920 screen the height is 10 and the width 10 * 1080 /
    // 1920 = 5.625.
    return {height * screen.x / screen.y, height};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screenPixels) const {
    Vec2 screen = ScreenSize();
    float unitsPerPixel = 2 * orthographicSize / screen.y;
    Vec3 eye = EyeOf(*this);
    // In that same view with the eye at the origin, pixel (1080, 960) is 540 pixels right of the
    // centre and gives x = 2.8125, y = 0.
    return {eye.x + (screenPixels.x - screen.x / 2) * unitsPerPixel,
            eye.y + (screenPixels.y - screen.y / 2) * unitsPerPixel, eye.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 screen = ScreenSize();
    if (orthographicSize == 0) {
        EngineAssert(false, "CAMERA: orthographicSize is 0, every point is at the centre");
        return screen / 2;
    }
    float pixelsPerUnit = screen.y / (2 * orthographicSize);
    Vec3 eye = EyeOf(*this);
    return {screen.x / 2 + (world.x - eye.x) * pixelsPerUnit,
            screen.y / 2 + (world.y - eye.y) * pixelsPerUnit};
}

}  // namespace engine
