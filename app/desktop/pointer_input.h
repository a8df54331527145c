#pragma once
// The mouse and touch as the engine's one primary pointer, in runtime screen pixels. A quick
// click whose press and release arrive between two frames is spread over two frames, so the
// game sees both.
#include <SDL.h>

#include <deque>

#include "app/desktop/letterbox.h"
#include "engine/input/pointer.h"

namespace app::desktop {

class PointerInput {
  public:
    // Mouse (left button) and the first finger; mouse events SDL makes up from touches are
    // ignored, so a touch counts once. `windowWidth/Height` are in window points.
    void Handle(const SDL_Event& event, const Letterbox& box, int windowWidth, int windowHeight);
    // The pointer for the next frame: the queued moves up to and including the next press or
    // release.
    engine::PointerState TakeFrame();

  private:
    void Push(bool held, engine::Vec2 screen);
    std::deque<engine::PointerState> pending_;
    engine::PointerState current_;
    engine::PointerState latest_;  // the last one queued
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace app::desktop
