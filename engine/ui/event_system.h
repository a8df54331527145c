#pragma once
#include <functional>

#include "engine/core/object.h"

namespace engine {

// Routes the primary pointer to the UI, and to the world when no UI is under a press.
class EventSystem {
  public:
    // Beyond this many screen pixels from the press, a drag over a scroll view begins and the
    // press no longer clicks.
    static constexpr float kDragThreshold = 20;

    // Once a frame, after input is read: refreshes the canvases, then routes this frame's press
    // (OnPointerDown to the topmost raycast target, bubbling to the first ancestor with a handler,
    // or to the world picker's object when no UI is hit), drag and release (a click to the control
    // that took the press, when the pointer is released over it).
    static void ProcessPointer();

    // The topmost raycast target at a screen point; null when none.
    static GameObject* Raycast(Vec2 screen);
    // Whether a raycast target is under the pointer now, for gameplay to leave such presses alone.
    static bool IsPointerOverUI();
    // The UI object that took the press being held; null when none.
    static GameObject* currentPressed();

    // What a press that misses the UI lands on in the world (the boot wires the main camera and
    // the trigger boxes here); unset, such presses go nowhere.
    static void SetWorldPicker(std::function<GameObject*(Vec2 screen)> picker);
    // Forgets the press in progress and the world picker (between tests).
    static void Reset();
};

}  // namespace engine
