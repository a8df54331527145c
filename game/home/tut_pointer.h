#pragma once
#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace game {

// Keeps a tutorial overlay's hand on the control its step points at, bobbing a little, and its
// hint bubble on the other half of the screen, wherever the control has moved to.
class TutPointer : public engine::Behaviour {
  public:
    engine::GameObject* target = nullptr;  // the control pointed at
    engine::GameObject* hand = nullptr;
    engine::GameObject* bubble = nullptr;
    engine::Vec2 handOffset{0, 0};                  // from where the fingertip rests, reference px
    engine::GameObject* (*findTarget)() = nullptr;  // the control, when it is known only later

    void Update() override;

  private:
    float clock_ = 0;
};

}  // namespace game
