#pragma once
#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace game {

// Idle motion for a button, and the bounce its click is bound to.
class ButtonClick : public engine::Behaviour {
  public:
    static constexpr float kPulseSeconds = 0.7f;
    static constexpr float kBounceSeconds = 0.3f;

    bool isLoop = false;
    // The idle loop bobs the object up and down instead of pulsing its scale.
    bool isMove = false;
    engine::Vec3 scaleValue{1.1f, 1.1f, 1.1f};
    engine::Vec3 scaleBack{1, 1, 1};
    float moveY = 0;
    float timeY = 0.7f;

    void Start() override;

    // The press bounce; the object ends at scaleBack.
    void ButtonScale();

  private:
    engine::Tween bounce_;
};

}  // namespace game
