#pragma once
#include "engine/math/vec.h"

namespace engine {

// The primary pointer as the front end (or a test) reports it before each frame; screen pixels,
// origin at the bottom left.
struct PointerState {
    bool held = false;
    Vec2 position{};
};

struct PointerEventData {
    Vec2 position{};  // screen pixels
};

// Raw pointer reads for gameplay, valid during the frame.
class Input {
public:
    static bool GetMouseButton(int button = 0) { return button == 0 && held_; }
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && pressed_; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && released_; }
    static Vec2 mousePosition() { return position_; }

    // Called once per frame by the runtime with the pointer's new state.
    static void Feed(const PointerState& s);
    static void Reset();

private:
    static inline bool held_ = false;
    static inline bool pressed_ = false;
    static inline bool released_ = false;
    static inline Vec2 position_{};
};

}  // namespace engine
