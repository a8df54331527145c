/*
 * Decides each frame whether to pump the window system or only take what SDL has already queued.
 * Next asks PumpSchedule once at a frame's start and reports the number of events back when the
 * queue runs dry, so callers must drain it to false. Sleep watches the X connection between frames
 * and marks the next one for reading.
 */
#include "app/desktop/event_pump.h"

#include <SDL_syswm.h>

#include <chrono>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(__linux__)
#include <poll.h>
#define QUILLORY_WATCH_X 1
#endif

namespace app::desktop {

bool PumpSchedule::PumpNow() {
    // With kLongestQuiet at 30, 29 frames in a row may skip; the 30th reads.
    const bool now = pending_ || busy_ > 0 || quiet_ + 1 >= kLongestQuiet;
    if (now) {
        pending_ = false;
        quiet_ = 0;
        if (busy_ > 0) --busy_;
    } else {
        ++quiet_;
    }
    return now;
}

void PumpSchedule::Handled(int events) {
    // Set after this frame's PumpNow, so the next 60 frames all read.
    if (events > 0) busy_ = kBusyFrames;
}

EventPump::EventPump(SDL_Window* window, bool software) {
#ifdef QUILLORY_WATCH_X
    if (!window || !software) return;
    SDL_SysWMinfo info;
    // SDL requires the version filled in before the query.
    SDL_VERSION(&info.version);
    // On failure fd_ stays -1, leaving the pump ungated.
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display)
        return;
    display_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
#else
    (void)window;
    (void)software;
#endif
}

bool EventPump::Next(SDL_Event* event) {
    if (!started_) {
        started_ = true;
        handed_ = 0;
#ifdef QUILLORY_WATCH_X
        // Events Xlib has read already (while waiting for an answer) are on its own queue.
        if (Gated() && QLength(static_cast<Display*>(display_)) > 0) schedule_.MayHaveEvents();
#endif
        pumping_ = !Gated() || schedule_.PumpNow();
    }
    // SDL_PeepEvents takes queued events without pumping.
    const bool got =
        pumping_ ? SDL_PollEvent(event) == 1
                 : SDL_PeepEvents(event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
    if (got) {
        ++handed_;
        return true;
    }
    started_ = false;
    schedule_.Handled(handed_);
    return false;
}

void EventPump::Sleep(Uint32 ms) {
#ifdef QUILLORY_WATCH_X
    if (Gated()) {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        pollfd watch{fd_, POLLIN, 0};
        const int woke = poll(&watch, 1, int(ms));
        if (woke == 0) return;
        // Something came (or a signal): the next frame reads it, at its usual time.
        schedule_.MayHaveEvents();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        // poll returned early; sleeping out the remainder keeps the frame's pace.
        if (left.count() > 0) SDL_Delay(Uint32(left.count()));
        return;
    }
#endif
    SDL_Delay(ms);
}

}  // namespace app::desktop
