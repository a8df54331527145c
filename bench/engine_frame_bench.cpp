// One engine frame with the load of a busy scene (bench/busy_scene.h) at 1, 10 and 100 times
// (range(0)); a frame should cost in proportion to the objects.
#include <benchmark/benchmark.h>

#include "bench/busy_scene.h"
#include "engine/core/runtime.h"

namespace {
using namespace engine;

void BM_EngineFrame(benchmark::State& state) {
    const int scale = int(state.range(0));
    Platform platform;
    Runtime runtime{platform};
    bench::BuildBusyScene(scale);
    for (int i = 0; i < 5; ++i) runtime.Step(1.0 / 60);
    for (auto _ : state) runtime.Step(1.0 / 60);
    state.counters["objects"] = double(bench::BusySceneObjects(scale));
}
BENCHMARK(BM_EngineFrame)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
