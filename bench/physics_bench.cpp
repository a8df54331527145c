#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics2d.h"

namespace {
using namespace engine;

class EnterCounter : public Behaviour {
  public:
    static inline long long enters = 0;
    void OnTriggerEnter2D(BoxCollider2D*) override { ++enters; }
};

// Trigger boxes drifting through a play area, each with a behaviour that hears its enters; every
// iteration moves every box and runs one physics step, so the sweep re-sorts and new enters are
// dispatched.
void RunMovingBoxes(benchmark::State& state, int count, float areaScale, float maxSide) {
    Platform platform;
    Runtime runtime{platform};
    std::mt19937 rng(42);
    const float right = 2.5f * areaScale, bottom = -4.3f * areaScale, top = 3.6f * areaScale;
    std::uniform_real_distribution<float> x(-right, right), y(bottom, top), v(-0.02f, 0.02f),
        side(0.23f, maxSide + 1e-4f);
    struct Mover {
        Transform* transform;
        Vec2 velocity;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        GameObject* g = GameObject::Create("Box");
        g->transform.localPosition = {x(rng), y(rng)};
        g->AddComponent<BoxCollider2D>()->size = {side(rng), side(rng)};
        g->AddComponent<EnterCounter>();
        movers.push_back({&g->transform, {v(rng), v(rng)}});
    }
    Physics2D::Step();  // the first step reports every overlap already there
    EnterCounter::enters = 0;
    for (auto _ : state) {
        for (auto& m : movers) {
            Vec3& p = m.transform->localPosition;
            p += Vec3(m.velocity);
            if (std::abs(p.x) > right) m.velocity.x = -m.velocity.x;
            if (p.y < bottom || p.y > top) m.velocity.y = -m.velocity.y;
        }
        Physics2D::Step();
    }
    state.counters["enters"] =
        benchmark::Counter(double(EnterCounter::enters) / 2, benchmark::Counter::kAvgIterations);
    state.counters["touchBytes"] = double(Physics2D::touchMemoryBytes());
}

// 300 boxes in the play area. range(0) is the largest box side in hundredths of a unit: 23 gives
// body-sized boxes only, 90 a crowd of bodies, pick-ups and goals (about 1300 overlapping pairs).
void BM_PhysicsStep300MovingBoxes(benchmark::State& state) {
    RunMovingBoxes(state, 300, 1, float(state.range(0)) / 100);
}
BENCHMARK(BM_PhysicsStep300MovingBoxes)
    ->Arg(23)
    ->Arg(90)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 30,000 boxes, the crowd above at the same density over a hundred times the area (about 130,000
// overlapping pairs). Run it alone to read the memory the touching pairs take from the peak
// resident size (touchBytes counts it directly).
void BM_PhysicsStep30000MovingBoxes(benchmark::State& state) {
    RunMovingBoxes(state, 30000, 10, 0.9f);
}
BENCHMARK(BM_PhysicsStep30000MovingBoxes)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
