#pragma once
// The boundary between the game binary and the desktop front end (window, renderer, sound). The
// front end lives in a module of its own next to the binary, loaded only by a run that draws or
// plays sound, so a headless run never maps SDL and the libraries behind it.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/device/manual_clock.h"
#include "sdk/services.h"

namespace app {

namespace desktop {

struct DesktopSettings {
    int windowWidth = 540;  // window points
    int windowHeight = 960;
    // SDL's dummy video and audio drivers and the software renderer drawing into a surface:
    // real pictures with no display. Frames are fixed 1/60 s steps, as fast as the machine goes.
    bool offscreen = false;
    // Frames in which nothing drawn changed are drawn all the same, and one whose picture then
    // differs ends the run with an error (a check of the digest that lets them go undrawn).
    bool checkStillFrames = false;
    double runSeconds = -1;      // game time; below 0 until the window closes or a signal
    std::string screenshotFile;  // PNG of the last frame, written when the run ends
    // PNGs of the frames at these seconds of game time (offscreen: exactly that frame)
    std::vector<std::pair<double, std::string>> screenshotsAt;
    std::string recordFile;         // pointer events as JSON lines
    std::string replayFile;         // pointer events to play instead of the live pointer
    std::filesystem::path dataDir;  // F12 screenshots go here
    std::string artDir;             // the SVGs and manifest.json
};

}  // namespace desktop

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // For the runtime's platform; null when there is no sound.
    virtual engine::AudioBackend* audio() = 0;

    // Frames until the window closes, `runSeconds` of game time pass or *stop turns non-zero:
    // events → services.Pump() → runtime.Step with the drawing in its render phase → present.
    // Then the screenshot, when asked for. Returns 0, or 1 when a file could not be written
    // (one line to err naming it).
    // `scripted`, when set, gives the pointer of each frame instead of the mouse (autoplay);
    // `finished`, when set, is asked after every frame and ends the run when it says so.
    virtual int Run(engine::Runtime& runtime, sdk::Services& services,
                    const volatile std::sig_atomic_t* stop, engine::ManualClock* clock,
                    std::ostream& err, const std::function<engine::PointerState()>& scripted = {},
                    const std::function<bool()>& finished = {}) = 0;
};

// The file name of the front-end module, looked for in the binary's own folder only.
inline constexpr const char* kFrontEndModule = "quillory_desktop.so";
// What the module exports: opens the window (or offscreen surface) as DesktopFrontEnd::Open.
inline constexpr const char* kFrontEndEntry = "QuilloryOpenFrontEnd";
using FrontEndEntry = FrontEnd* (*)(const desktop::DesktopSettings& settings, std::string* error,
                                    bool* noDisplay);

// Loads the module beside the running binary and opens the front end through it. Null with a
// one-line message when either fails; *noDisplay is set only when the module loaded and the
// reason is that there is no display to open a window on.
std::unique_ptr<FrontEnd> OpenFrontEnd(const desktop::DesktopSettings& settings, std::string* error,
                                       bool* noDisplay);

// When the program was loaded: start-up is measured from here.
std::chrono::steady_clock::time_point ProcessStart();

}  // namespace app
