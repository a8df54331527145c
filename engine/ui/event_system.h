#pragma once

namespace engine {

class EventSystem {
public:
    // Routes this frame's press and release of the primary pointer: OnPointerDown to the topmost
    // raycast target under a press, a click to the target that took the press.
    static void ProcessPointer();
};

}  // namespace engine
