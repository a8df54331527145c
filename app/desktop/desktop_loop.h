#pragma once
// The game in a window (or offscreen, for CI): SDL video, SDL_mixer sound, mouse and touch,
// screenshots and recorded or replayed input around the engine's frame.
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

namespace app::desktop {

struct DesktopSettings {
    int windowWidth = 540;  // window points
    int windowHeight = 960;
    // SDL's dummy video and audio drivers and the software renderer drawing into a surface:
    // real pictures with no display. Frames are fixed 1/60 s steps, as fast as the machine goes.
    bool offscreen = false;
    double runSeconds = -1;      // game time; below 0 until the window closes or a signal
    std::string screenshotFile;  // PNG of the last frame, written when the run ends
    // PNGs of the frames at these seconds of game time (offscreen: exactly that frame)
    std::vector<std::pair<double, std::string>> screenshotsAt;
    std::string recordFile;         // pointer events as JSON lines
    std::string replayFile;         // pointer events to play instead of the live pointer
    std::filesystem::path dataDir;  // F12 screenshots go here
    std::string artDir;             // the SVGs and manifest.json
};

class DesktopFrontEnd {
  public:
    // Opens SDL, the window or offscreen surface, the renderer, the fonts, the art and the
    // mixer (no sound device: silent, logged). Null with a one-line message when it cannot;
    // *noDisplay is set when the reason is that there is no display to open a window on.
    static std::unique_ptr<DesktopFrontEnd> Open(const DesktopSettings& settings,
                                                 std::string* error, bool* noDisplay = nullptr);
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // For the runtime's platform; null when there is no sound.
    engine::AudioBackend* audio();

    // Frames until the window closes, `runSeconds` of game time pass or *stop turns non-zero:
    // events → services.Pump() → runtime.Step with the drawing in its render phase → present.
    // Then the screenshot, when asked for. Returns 0, or 1 when a file could not be written
    // (one line to err naming it).
    // `scripted`, when set, gives the pointer of each frame instead of the mouse (autoplay);
    // `finished`, when set, is asked after every frame and ends the run when it says so.
    int Run(engine::Runtime& runtime, sdk::Services& services,
            const volatile std::sig_atomic_t* stop, engine::ManualClock* clock, std::ostream& err,
            const std::function<engine::PointerState()>& scripted = {},
            const std::function<bool()>& finished = {});

    // Draws the current state again and writes it as a PNG; false with SDL's reason.
    bool SaveScreenshot(const std::string& path, std::string* error);

    struct Impl;

  private:
    explicit DesktopFrontEnd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace app::desktop
