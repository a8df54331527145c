// The first level left alone, as a window shows it while nobody touches it: its frame, the
// digest the window takes of it each frame to find it unchanged, and a frame its idle sway
// changed, drawn where it differs. Each also with the caches emptied first, as the window
// mostly meets them between frames on a machine doing other work.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/art_manifest.h"
#include "app/desktop/frame_renderer.h"
#include "app/desktop/letterbox.h"
#include "app/desktop/sprite_cache.h"
#include "app/desktop/text_cache.h"
#include "bench/booted_game.h"
#include "engine/core/runtime.h"

namespace {

using Game = bench::BootedGame;

// The first level with nobody touching it, two seconds after it came up.
void IdleIn(Game& game) {
    game.StepUntilPlaying();
    for (int i = 0; i < 120; ++i) game.Step(engine::PointerState{});
}

// Times `call` once an iteration. Between a window's frames other programs run and push its
// memory out of the caches: with range(0) 1 they are emptied first (a sweep over more memory
// than they hold), as the window mostly meets them.
template <class F>
void TimeEach(benchmark::State& state, F call) {
    std::vector<std::uint64_t> sweep(state.range(0) ? 8 << 20 : 0);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < sweep.size(); i += 8) sum += ++sweep[i];
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    benchmark::DoNotOptimize(sum);
}

void BM_IdleLevelFrame(benchmark::State& state) {
    Game game(1);
    IdleIn(game);
    TimeEach(state, [&] { game.Step(engine::PointerState{}); });
}
BENCHMARK(BM_IdleLevelFrame)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleLevelFrame)
    ->Arg(1)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The level as a 540 x 960 window draws it (offscreen, in software), two seconds after it
// came up.
class IdleWindow {
  public:
    IdleWindow() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error_ = "no SDL video";
            return;
        }
        const std::string artDir = std::string(QUILLORY_CONTENT_DIR) + "/art";
        manifest_ = app::desktop::LoadArtManifest(artDir + "/manifest.json", &error_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!manifest_ || !renderer_) {
            error_ = "no offscreen renderer: " + error_;
            return;
        }
        sprites_.emplace(renderer_, *manifest_, artDir);
        texts_.emplace(renderer_);
        texts_->Open(&error_);
        frames_.emplace(renderer_, *manifest_, *sprites_, *texts_, SDL_PIXELFORMAT_ARGB8888);
        frames_->SetDirectTarget(surface_);
        game_.emplace(1);
        IdleIn(*game_);
    }
    ~IdleWindow() {
        game_.reset();
        frames_.reset();
        texts_.reset();
        sprites_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        SDL_Quit();
    }
    IdleWindow(const IdleWindow&) = delete;
    IdleWindow& operator=(const IdleWindow&) = delete;

    // Empty when the window could be made.
    const std::string& error() const { return error_; }
    app::desktop::FrameRenderer& frames() { return *frames_; }
    Game& game() { return *game_; }
    const app::desktop::Letterbox box = app::desktop::Letterbox::Fit(540, 960);

  private:
    std::string error_;
    std::optional<app::desktop::ArtManifest> manifest_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::optional<app::desktop::SpriteCache> sprites_;
    std::optional<app::desktop::TextCache> texts_;
    std::optional<app::desktop::FrameRenderer> frames_;
    std::optional<Game> game_;
};

// The digest a window takes of that level each frame to find it unchanged.
void BM_IdleLevelDigest(benchmark::State& state) {
    IdleWindow window;
    if (!window.error().empty()) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    TimeEach(state, [&] { benchmark::DoNotOptimize(window.frames().Fingerprint(window.box)); });
}
BENCHMARK(BM_IdleLevelDigest)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleLevelDigest)
    ->Arg(1)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A frame of that level whose picture changed (the idle sway moved a pixel), drawn as a window
// draws it: only where it differs from the frame before.
void BM_IdleLevelChangedFrame(benchmark::State& state) {
    IdleWindow window;
    if (!window.error().empty()) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    app::desktop::FrameRenderer& frames = window.frames();
    frames.Draw(window.box, true);
    std::uint64_t shown = frames.Fingerprint(window.box);
    std::vector<std::uint64_t> sweep(state.range(0) ? 8 << 20 : 0);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 120 && frames.Fingerprint(window.box) == shown; ++i)
            window.game().Step(engine::PointerState{});
        shown = frames.Fingerprint(window.box);
        for (std::size_t i = 0; i < sweep.size(); i += 8) sum += ++sweep[i];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(frames.Draw(window.box).size());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_IdleLevelChangedFrame)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleLevelChangedFrame)
    ->Arg(1)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
