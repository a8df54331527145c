#include "game/core/button_click.h"

namespace game {

void ButtonClick::Start() {
    if (!isLoop) return;
    engine::Transform& t = gameObject()->transform;
    if (isMove) {
        engine::Tween::LocalMoveY(t, moveY, timeY).SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        engine::Tween::Scale(t, scaleValue, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void ButtonClick::ButtonScale() {
    // A second press restarts the bounce rather than shaking on top of the first one.
    bounce_.Kill();
    engine::ObjectRef<engine::GameObject> self = gameObject();
    engine::Vec3 back = scaleBack;
    bounce_ = engine::Tween::Scale(gameObject()->transform, 1.1f, kBounceSeconds)
                  .SetEase(engine::Ease::Shake)
                  .OnComplete([self, back] {
                      if (self) self->transform.localScale = back;
                  });
}

}  // namespace game
