/*
 * Turns SDL mouse and touch events into a queue of pointer states and hands them out frame by
 * frame. Handle adds to the back and TakeFrame drains from the front, so latest_ can be ahead of
 * current_ while states are waiting.
 */
#include "app/desktop/pointer_input.h"

namespace app::desktop {

void PointerInput::Push(bool held, engine::Vec2 screen) {
    latest_ = {held, screen};
    pending_.push_back(latest_);
}

void PointerInput::Handle(const SDL_Event& e, const Letterbox& box, int windowWidth,
                          int windowHeight) {
    auto fromWindow = [&](float x, float y) {
        return box.WindowToScreen({x, y}, windowWidth, windowHeight);
    };
    auto fromFinger = [&](const SDL_TouchFingerEvent& f) {
        // SDL gives finger positions as fractions of the window, so they become window points
        // first and then take the mouse's path.
        return fromWindow(f.x * float(windowWidth), f.y * float(windowHeight));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Push(e.type == SDL_MOUSEBUTTONDOWN, fromWindow(float(e.button.x), float(e.button.y)));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // Takes the button state from the newest queued entry, as current_ may not have
            // reached a press that is still waiting.
            Push(latest_.held, fromWindow(float(e.motion.x), float(e.motion.y)));
            return;
        case SDL_FINGERDOWN:
            if (fingerDown_) return;  // a second finger is not the primary pointer
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            Push(true, fromFinger(e.tfinger));
            return;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_) Push(true, fromFinger(e.tfinger));
            return;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            fingerDown_ = false;
            Push(false, fromFinger(e.tfinger));
            return;
        default:
            return;
    }
}

engine::PointerState PointerInput::TakeFrame() {
    while (!pending_.empty()) {
        engine::PointerState next = pending_.front();
        pending_.pop_front();
        // With move, press, move, release queued, the first call returns the press and the second
        // the release, the later move being absorbed on the way. With nothing queued the last
        // state repeats.
        bool transition = next.held != current_.held;
        current_ = next;
        if (transition) break;
    }
    return current_;
}

}  // namespace app::desktop
