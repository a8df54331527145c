#pragma once
// The real game booted headlessly at one level for the level tool: in-memory stores, a fixed
// clock, silent audio and no outside services, stepped in fixed 1/60 s frames.
#include <memory>
#include <string>

#include "engine/audio/headless_audio.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/manual_clock.h"
#include "engine/settings/memory_settings.h"
#include "sdk/services.h"

namespace leveltool {

class LevelSession {
  public:
    LevelSession();
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Boots a player who has reached `level` in chapter index `chapter`, past the world map's
    // introduction, into the gameplay scene: built, its first frame (in which the level starts)
    // not run yet. False with the reason when the game cannot start.
    bool Boot(int level, int chapter, std::string* error);

    // The level files of the sessions from now on come from `dir` (the content's when empty).
    static void UseLevelsDir(std::string dir);

    // One frame with the pointer as given.
    void Step(const engine::PointerState& pointer);

    engine::Runtime& runtime() { return *runtime_; }
    sdk::Services& services() { return services_; }
    engine::ManualClock& clock() { return clock_; }

  private:
    engine::MemorySettings settings_;
    engine::MemorySettings nativePrefs_;
    engine::ManualClock clock_;
    engine::Device device_;
    engine::HeadlessAudio audio_;
    sdk::Services services_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace leveltool
