#include "game/home/airplane.h"

#include <random>

#include "engine/tween/tween.h"

namespace game {

void Airplane::Start() {
    if (!airplane) airplane = gameObject();
    posSave = airplane->transform.localPosition;
    StartRoutine(Flying());
}

engine::Routine Airplane::Flying() {
    co_await engine::Wait(kFirstWait);
    if (isTutRunning && isTutRunning()) co_return;
    co_await engine::Wait(RandomSeconds(count * 5, count * 10));
    // At an even speed, as a plane flies.
    engine::Tween::LocalMove(airplane->transform, valueMove, timeMove)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { Landed(); });
}

void Airplane::Landed() {
    // Back to the start, out of sight, for the next crossing.
    airplane->transform.localPosition = posSave;
    ++count;
    if (airplane->activeInHierarchy()) StartRoutine(Flying());
}

int Airplane::RandomSeconds(int lo, int hi) {
    if (randomRange) return randomRange(lo, hi);
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(lo, hi - 1)(engine);
}

}  // namespace game
