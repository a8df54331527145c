#pragma once
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"

namespace game {

// A plane that crosses the menu sky now and then, less often each time: a flight waits 2 s, then
// a whole number of seconds from count × 5 up to (not including) count × 10, then flies.
class Airplane : public engine::Behaviour {
  public:
    static constexpr float kFirstWait = 2;

    engine::Vec3 valueMove{};  // where the plane flies to (local position)
    float timeMove = 0.5f;
    float timeDelay = 0;
    engine::GameObject* airplane = nullptr;
    engine::Vec3 posSave{};  // where the plane starts every flight
    int count = 1;           // flights so far plus one
    // Whether the menu tutorial is running (no flight starts while it does); wired by the menu.
    std::function<bool()> isTutRunning;
    // A whole number from lo up to, not including, hi; the game's own random numbers by default.
    std::function<int(int lo, int hi)> randomRange;

    void Start() override;

  private:
    engine::Routine Flying();
    void Landed();
    int RandomSeconds(int lo, int hi);
};

}  // namespace game
