// Tearing down the busy scene (bench/busy_scene.h) at 1, 10 and 100 times its load, after a few
// frames: the runtime goes, and with it every object, box and tween. Only the teardown is timed;
// its cost per object ("per_object") should stay flat as the scene grows.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/busy_scene.h"
#include "engine/core/runtime.h"

namespace {
using namespace engine;

void BM_SceneTeardown(benchmark::State& state) {
    const int scale = int(state.range(0));
    Platform platform;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<Runtime>(platform);
        bench::BuildBusyScene(scale);
        for (int i = 0; i < 5; ++i) runtime->Step(1.0 / 60);
        state.ResumeTiming();
        runtime.reset();
    }
    const double objects = bench::BusySceneObjects(scale);
    state.counters["objects"] = objects;
    state.counters["per_object"] =
        benchmark::Counter(objects * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneTeardown)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
