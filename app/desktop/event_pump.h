#pragma once
// The window's events, read from the window system only when it may have sent some. Asking X for
// events costs a round of system calls every frame even when none came; a level left alone gets
// none for minutes. So on an X window drawn in software the loop watches X's connection while it
// sleeps and reads X when anything arrived there, after anything the program sent X (a present
// waits for X's answer, which may bring events along), for a while after any event, and now and
// then regardless. Events SDL queues by itself are handed on every frame. Other windows (OpenGL,
// other systems, offscreen) ask every frame, as before.
#include <SDL.h>

namespace app::desktop {

// When a frame reads the window system: kept apart from SDL so that the rule can be tested.
class PumpSchedule {
  public:
    // Frames read one after another once any event came.
    static constexpr int kBusyFrames = 60;
    // The longest run of frames that leaves the window system unread.
    static constexpr int kLongestQuiet = 30;

    // The window system may hold events: its connection had data, or a call waited on it.
    void MayHaveEvents() { pending_ = true; }
    // At a frame's start: whether this frame reads the window system.
    bool PumpNow();
    // The frame handed on `events` events.
    void Handled(int events);

  private:
    bool pending_ = true;
    int busy_ = kBusyFrames;
    int quiet_ = 0;
};

class EventPump {
  public:
    // `window` null (offscreen) or not drawn in software: every frame reads the window system.
    EventPump(SDL_Window* window, bool software);

    // The frame's events, one a call, until false.
    bool Next(SDL_Event* event);
    // The program sent X something that waits for an answer (a present).
    void Sent() { schedule_.MayHaveEvents(); }
    // Sleeps `ms` milliseconds; on a watched connection, notes what arrives meanwhile.
    void Sleep(Uint32 ms);

  private:
    bool Gated() const { return fd_ >= 0; }

    PumpSchedule schedule_;
    void* display_ = nullptr;  // X's Display while gated
    int fd_ = -1;              // its connection
    bool started_ = false;     // within a frame's events
    bool pumping_ = true;
    int handed_ = 0;
};

}  // namespace app::desktop
