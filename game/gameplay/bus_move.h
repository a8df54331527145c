#pragma once
#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// The bus of the bus levels: it drives in to its stop when the level shows, and when the level
// is won the characters board and it drives off the screen the way it faces.
class BusMove : public engine::Behaviour {
  public:
    static constexpr float kLeaveDelay = 1.5f;
    static constexpr float kLeaveX = 5;  // off the screen on either side

    engine::Vec3 posMove{};     // the stop
    engine::Vec3 posMoveEnd{};  // its y is the road it leaves along
    float time = 1;             // each drive
    engine::SkeletonAnimation* busAnim = nullptr;
    engine::GameObject* objGirl = nullptr;
    engine::GameObject* objBook = nullptr;
    engine::GameObject* objBall = nullptr;
    engine::GameObject* posHit = nullptr;  // shown once the bus stands at its stop
    float x = 0;                           // where it leaves to

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void GameState(bool state);
    void MoveStop();

  private:
    void Anim(const char* name);
    engine::Routine ComeHome();
};

}  // namespace game
