// The first level left alone, as a window shows it while nobody touches it: its frame, the
// digest the window takes of it each frame to find it unchanged, and a frame its idle sway
// changed, drawn where it differs. Each also with the caches emptied first, as the window
// mostly meets them between frames on a machine doing other work.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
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

// The digest a window takes of that level each frame to find it unchanged.
void BM_IdleLevelDigest(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    const std::string artDir = std::string(QUILLORY_CONTENT_DIR) + "/art";
    std::string error;
    auto manifest = app::desktop::LoadArtManifest(artDir + "/manifest.json", &error);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!manifest || !renderer) {
        state.SkipWithError(("no offscreen renderer: " + error).c_str());
        return;
    }
    {
        app::desktop::SpriteCache sprites(renderer, *manifest, artDir);
        app::desktop::TextCache texts(renderer);
        texts.Open(&error);
        app::desktop::FrameRenderer frames(renderer, *manifest, sprites, texts,
                                           SDL_PIXELFORMAT_ARGB8888);
        Game game(1);
        IdleIn(game);
        const app::desktop::Letterbox box = app::desktop::Letterbox::Fit(540, 960);
        TimeEach(state, [&] { benchmark::DoNotOptimize(frames.Fingerprint(box)); });
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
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
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    const std::string artDir = std::string(QUILLORY_CONTENT_DIR) + "/art";
    std::string error;
    auto manifest = app::desktop::LoadArtManifest(artDir + "/manifest.json", &error);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!manifest || !renderer) {
        state.SkipWithError(("no offscreen renderer: " + error).c_str());
        return;
    }
    {
        app::desktop::SpriteCache sprites(renderer, *manifest, artDir);
        app::desktop::TextCache texts(renderer);
        texts.Open(&error);
        app::desktop::FrameRenderer frames(renderer, *manifest, sprites, texts,
                                           SDL_PIXELFORMAT_ARGB8888);
        frames.SetDirectTarget(surface);
        Game game(1);
        IdleIn(game);
        const app::desktop::Letterbox box = app::desktop::Letterbox::Fit(540, 960);
        frames.Draw(box, true);
        std::uint64_t shown = frames.Fingerprint(box);
        std::vector<std::uint64_t> sweep(state.range(0) ? 8 << 20 : 0);
        std::uint64_t sum = 0;
        for (auto _ : state) {
            for (int i = 0; i < 120 && frames.Fingerprint(box) == shown; ++i)
                game.Step(engine::PointerState{});
            shown = frames.Fingerprint(box);
            for (std::size_t i = 0; i < sweep.size(); i += 8) sum += ++sweep[i];
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(frames.Draw(box).size());
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        }
        benchmark::DoNotOptimize(sum);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
}
BENCHMARK(BM_IdleLevelChangedFrame)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleLevelChangedFrame)
    ->Arg(1)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
