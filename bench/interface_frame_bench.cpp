// One frame of a busy interface: five screens (canvases), each a stack of panels holding rows of
// icons (60 icons a screen at range(0) 1, ten times that at 10), with the draw list collected
// every frame as the renderer does. A popup button pulses by a scale tween, which moves no layout,
// and the world under the interface holds the trigger load of the engine frame bench; so a frame
// should cost the draw list and the world, not a walk of every rect.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {
using namespace engine;

GameObject* Icon(GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* g = CreateUIObject("Icon", parent);
    auto* rt = g->GetComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    g->AddComponent<Image>();
    return g;
}

void BM_InterfaceFrame(benchmark::State& state) {
    const int scale = int(state.range(0));
    Platform platform;
    Runtime runtime{platform};
    GameObject* pulse = nullptr;
    {
        BuildScope scope;
        for (int screen = 0; screen < 5; ++screen) {
            GameObject* canvas = CreateUIObject("Screen" + std::to_string(screen));
            canvas->AddComponent<Canvas>()->sortingOrder = screen;
            for (int p = 0; p < 6 * scale; ++p) {
                GameObject* panel = Icon(canvas, {0, float(p % 6) * 300 - 750}, {1000, 280});
                for (int i = 0; i < 9; ++i) Icon(panel, {float(i) * 110 - 440, 0}, {100, 100});
            }
            if (screen == 4) pulse = Icon(canvas, {0, -800}, {400, 140});
        }
        for (int i = 0; i < 300; ++i) {
            auto* g = GameObject::Create("Box");
            g->transform.localPosition = {float(i % 20) * 0.25f - 2.5f,
                                          float(i / 20) * 0.6f - 4.5f};
            g->AddComponent<BoxCollider2D>()->size = {0.23f, 0.23f};
        }
    }
    Tween::Scale(pulse->transform, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    std::size_t drawn = 0;
    auto render = [&] { drawn = CollectCanvasGraphics().size(); };
    for (int i = 0; i < 5; ++i) runtime.Step(1.0 / 60, PointerState{}, render);
    for (auto _ : state) runtime.Step(1.0 / 60, PointerState{}, render);
    state.counters["graphics"] = double(drawn);
}
BENCHMARK(BM_InterfaceFrame)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
