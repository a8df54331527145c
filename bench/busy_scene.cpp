#include "bench/busy_scene.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace bench {
namespace {
using namespace engine;

class Ticker : public Behaviour {
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Mover : public Behaviour {
  public:
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime;
        transform().localPosition.x = 2.5f * std::sin(phase + float(creationOrder() % 97));
    }
};
}  // namespace

// The boxes keep the same grid (20 to a row, rows stacked upward), so a larger load is a taller
// world of the same density.
void BuildBusyScene(int scale) {
    {
        BuildScope scope;
        for (int i = 0; i < 700 * scale; ++i) GameObject::Create("Ticker")->AddComponent<Ticker>();
        for (int i = 0; i < 300 * scale; ++i) {
            auto* g = GameObject::Create("Box");
            g->transform.localPosition = {float(i % 20) * 0.25f - 2.5f,
                                          float(i / 20) * 0.6f - 4.5f};
            auto* box = g->AddComponent<BoxCollider2D>();
            box->size = {0.23f, 0.23f};
            g->AddComponent<Mover>();
        }
    }
    for (int i = 0; i < 200 * scale; ++i) {
        Transform& t = GameObject::Create("Tweened")->transform;
        Tween::Scale(t, 1.2f, 0.7f).SetLoops(-1, LoopType::Yoyo);
    }
}

}  // namespace bench
