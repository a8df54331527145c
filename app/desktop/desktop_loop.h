#pragma once
// The game in a window (or offscreen, for CI): SDL video, SDL_mixer sound, mouse and touch,
// screenshots and recorded or replayed input around the engine's frame.
#include <memory>
#include <string>

#include "app/front_end.h"

namespace app::desktop {

class DesktopFrontEnd final : public FrontEnd {
  public:
    // Opens SDL, the window or offscreen surface, the renderer, the fonts, the art and the
    // mixer (no sound device: silent, logged). Null with a one-line message when it cannot;
    // *noDisplay is set when the reason is that there is no display to open a window on.
    static std::unique_ptr<DesktopFrontEnd> Open(const DesktopSettings& settings,
                                                 std::string* error, bool* noDisplay = nullptr);
    ~DesktopFrontEnd() override;
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // As FrontEnd says.
    engine::AudioBackend* audio() override;
    int Run(engine::Runtime& runtime, sdk::Services& services,
            const volatile std::sig_atomic_t* stop, engine::ManualClock* clock, std::ostream& err,
            const std::function<engine::PointerState()>& scripted = {},
            const std::function<bool()>& finished = {}) override;

    // Draws the current state again and writes it as a PNG; false with SDL's reason.
    bool SaveScreenshot(const std::string& path, std::string* error);

    struct Impl;

  private:
    explicit DesktopFrontEnd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace app::desktop
