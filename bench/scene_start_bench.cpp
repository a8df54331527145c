// Scene starts headlessly, once warm: the gameplay scene built on the busiest level (its
// teardown of the last scene, its build and the first frame, in which every new behaviour
// starts), as a replay or the level after the clouds starts it. The menu's is in menu_bench.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/booted_game.h"

namespace {

using bench::BootedGame;

void BM_GameplaySceneStart(benchmark::State& state) {
    const int level = bench::BusiestLevel();
    BootedGame game(1);
    if (!game.StepUntilPlaying()) return state.SkipWithError("the gameplay scene did not open");
    game.Reload(level);
    game.Step();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.Reload(level);
        game.Step();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_GameplaySceneStart)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
