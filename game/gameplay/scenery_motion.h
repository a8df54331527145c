#pragma once
// Scenery that moves on its own from the moment its level (or scene) shows it.
#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace game {

// Goes back and forth between where it starts and posEnd, 3 s each way, turning to face its way
// (its x scale flips) at each end.
class MoveLoop : public engine::Behaviour {
  public:
    static constexpr float kLegSeconds = 3;

    engine::Vec3 posEnd{};
    float pos = 0;
    float dir = 1;
    engine::Vec3 posInit{};  // the end it goes to after the one it is heading for

    void Start() override;
    void MovingLoop(engine::Vec3 to);

  private:
    void Turn();
};

// Spins about its upright (y) axis, 100 degrees a second; seen flat, its width swings with the
// cosine of the angle, as a turning sign does.
class Rotate : public engine::Behaviour {
  public:
    static constexpr float kDegreesPerSecond = 100;

    engine::Vec3 angle{};

    void Start() override;
    void Update() override;

  private:
    float width_ = 1;  // its x scale when facing straight on
};

// Slides to posMove in `time` seconds, then starts again from the beginning, forever.
class LineMove : public engine::Behaviour {
  public:
    engine::Vec3 posMove{};
    float time = 1.5f;

    void Start() override;
};

}  // namespace game
