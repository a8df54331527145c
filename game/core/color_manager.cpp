/*
 * Draws a line under the held pointer, adding one point a frame and starting a delayed widening
 * for each. Drawing resets both widths every frame, so the growth builds up once the pointer is
 * released.
 */
#include "game/core/color_manager.h"

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/tween/tween.h"

namespace game {

void ColorManager::Update() {
    if (engine::Input::GetMouseButton(0)) Draw();
    if (engine::Input::GetMouseButtonUp(0)) isPressed = false;
}

void ColorManager::Draw() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !line || !lineClone) return;
    currentPostion = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    if (countClick == 0) {
        lineClone->gameObject()->transform.SetPosition(currentPostion);
        if (lineClone->positionCount() < 1) lineClone->SetPositionCount(1);
        lineClone->SetPosition(0, currentPostion);
    }
    ++countClick;
    currentPostion.z = 0;
    lineClone->startWidth = kStartWidth;
    lineClone->endWidth = kStartWidth;
    // With one renderer in both fields, the first frame grows the line from 1 point to 2 and
    // writes index 1, the new last point.
    lineClone->SetPositionCount(lineClone->positionCount() + 1);
    int index = line->positionCount() - 1;
    if (index >= 0 && index < lineClone->positionCount())
        lineClone->SetPosition(index, currentPostion);
    engine::Tween::Scale(lineClone->gameObject()->transform, 1.0f, 0.3f);
    StartRoutine(Widen(lineClone));
    isPressed = true;
}

engine::Routine ColorManager::Widen(engine::ObjectRef<engine::LineRenderer> target) {
    co_await engine::Wait(kWidenDelay);
    if (engine::LineRenderer* l = target.Get()) {
        // Widenings still pending after release take 0.5 to 0.8 and then 1.1, where the test stops
        // further growth.
        if (l->startWidth < 1) l->startWidth += kWiden;
        if (l->endWidth < 1) l->endWidth += kWiden;
    }
    co_await engine::Wait(kWidenRest);
}

}  // namespace game
