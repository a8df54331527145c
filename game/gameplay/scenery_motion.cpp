/*
 * Moves scenery without outside calls: MoveLoop chains one tween to the next, Rotate redraws its
 * width each frame, and LineMove leaves the repeating to its tween.
 */
#include "game/gameplay/scenery_motion.h"

#include <cmath>
#include <numbers>

#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace game {

void MoveLoop::Start() {
    MovingLoop(posEnd);
}

void MoveLoop::MovingLoop(engine::Vec3 to) {
    engine::Tween::LocalMove(transform(), to, kLegSeconds).OnComplete([this] { Turn(); });
}

void MoveLoop::Turn() {
    dir = -dir;
    engine::Vec3& scale = transform().localScale;
    scale = {-scale.x, scale.y, scale.z};
    // Back to the other end; the end just reached is the one after that.
    const engine::Vec3 next = posInit;
    // The ends swap roles: with posInit at x 0 and posEnd at x 5, the first turn heads for 0 and
    // stores 5 for the next.
    posInit = transform().localPosition;
    MovingLoop(next);
}

void Rotate::Start() {
    angle = {0, 0, transform().localRotationZ};
    width_ = transform().localScale.x;
}

void Rotate::Update() {
    angle.y = std::fmod(angle.y + kDegreesPerSecond * engine::Time::deltaTime, 360.0f);
    transform().localRotationZ = angle.z;
    // At 60 degrees the width is half, at 90 zero, and at 180 it is negative, which shows the
    // mirrored back.
    transform().localScale.x = width_ * std::cos(angle.y * std::numbers::pi_v<float> / 180);
}

void LineMove::Start() {
    engine::Tween::LocalMove(transform(), posMove, time).SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
