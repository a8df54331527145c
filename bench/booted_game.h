#pragma once
// The game booted headlessly as the front end boots it, with no outside services, for the
// benchmarks that play levels: stepped by the autoplay at 60 frames a second.
#include <optional>

#include "app/autoplay.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/manual_clock.h"
#include "engine/settings/memory_settings.h"
#include "game/gameplay/game_manager.h"
#include "sdk/services.h"

namespace game {
struct PlayerData;
}

namespace bench {

inline constexpr double kFrame = 1.0 / 60;

class BootedGame {
  public:
    // Booted with `level` as the level reached, so the splash goes on to play it.
    explicit BootedGame(int level);
    // Booted with `data` saved; a returning player has seen the world-map intro already.
    BootedGame(const game::PlayerData& data, bool returning);
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    void Step();
    // A frame with `pointer` instead of the autoplay's.
    void Step(const engine::PointerState& pointer);
    // Plays on until `done` holds; false after `maxFrames`.
    template <class F>
    bool StepUntil(F done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Past the splash into the gameplay scene; false when it never opens.
    bool StepUntilPlaying() {
        return StepUntil([] { return game::GameManager::Instance != nullptr; });
    }
    // The gameplay scene loaded again on `level`, as a replay does: one frame, at whose end the
    // old scene goes and the new one is built.
    void Reload(int level);
    static game::GameManager& Level() { return *game::GameManager::Instance; }

    engine::MemorySettings settings, prefs;
    engine::ManualClock clock{engine::LocalDateTime{2026, 12, 22, 9, 0, 0}};
    engine::Device device;
    engine::HeadlessAudio audio;
    sdk::Services services;
    std::optional<engine::Runtime> runtime;
    app::Autoplay autoplay;
};

// The level with the most characters, then the most trigger boxes.
int BusiestLevel();

}  // namespace bench
