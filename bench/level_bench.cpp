// The levels headlessly: one frame of the busiest level while its characters walk, and one of
// the level with the most monsters and cars on the move (each target under 0.1 ms), and the six
// chapter-one stored solutions played back to back through the pointer
// (reported as how many times faster than real time; target 500x or more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "bench/booted_game.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/time/time.h"

namespace {

using bench::BusiestLevel;
using Game = bench::BootedGame;

constexpr double kFrame = bench::kFrame;
constexpr int kLevels = 6;

// The level with the most monsters and platforms.
int MostMoversLevel() {
    Game game(1);
    game.StepUntilPlaying();
    int best = 1;
    std::size_t bestMovers = 0;
    const auto& levels = Game::Level().listLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::size_t movers = 0;
        for (engine::GameObject* child : levels[i]->children())
            if (child->tag == "Monster") ++movers;
        if (movers > bestMovers) {
            best = int(i) + 1;
            bestMovers = movers;
        }
    }
    return best;
}

void WalkingFrame(benchmark::State& state, int level) {
    // Levels past the first three open on the menu: the level is played as a replay plays it.
    Game game(1);
    if (!game.StepUntilPlaying()) return state.SkipWithError("the gameplay scene did not open");
    game.Reload(level);
    auto walking = [] { return Game::Level().countMove > 0 && Game::Level().count == 0; };
    game.StepUntil(walking);
    for (auto _ : state) {
        if (!walking()) {
            game.Reload(level);
            game.StepUntil(walking);
        }
        const auto start = std::chrono::steady_clock::now();
        game.Step();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetLabel("level " + std::to_string(level));
}

void BM_BusiestLevelWalkingFrame(benchmark::State& state) {
    WalkingFrame(state, BusiestLevel());
}
BENCHMARK(BM_BusiestLevelWalkingFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Monsters on their paths and platforms on their tweens, while the characters walk by them.
void BM_MostMoversWalkingFrame(benchmark::State& state) {
    WalkingFrame(state, MostMoversLevel());
}
BENCHMARK(BM_MostMoversWalkingFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each level from its start to the victory popup, solution drawn by the autoplay.
void BM_SixSolutionsBackToBack(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    int wins = 0;
    for (auto _ : state) {
        Game game(1);
        if (!game.StepUntilPlaying()) return state.SkipWithError("the gameplay scene did not open");
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        for (int level = 1; level <= kLevels; ++level) {
            if (level > 1) game.Reload(level);
            const int before = engine::Time::frameCount;
            const bool ended = game.StepUntil([] { return Game::Level().count > 0; });
            // On to the popup's wait, as a player sees it.
            for (int i = 0; i < 60; ++i) game.Step();
            frames += engine::Time::frameCount - before;
            if (ended && Game::Level().isWin) ++wins;
        }
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames * kFrame;
    }
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["wins_per_run"] = double(wins) / double(state.iterations());
}
BENCHMARK(BM_SixSolutionsBackToBack)->Unit(benchmark::kMillisecond);

}  // namespace
