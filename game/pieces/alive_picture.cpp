/*
 * Runs up to two endless tweens while the object is enabled, a bob and a swing, each left out when
 * its amount is not above 0, and kills them when it is disabled.
 */
#include "game/pieces/alive_picture.h"

#include "engine/tween/tween.h"

namespace game {

void AlivePicture::OnEnable() {
    // The bob takes half the time each way, so up and down together last look.seconds.
    const float half = look.seconds / 2;
    if (look.bob > 0)
        engine::Tween::LocalMoveY(transform(), transform().localPosition.y + look.bob, half)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    if (look.swing > 0) {
        // Starting at one extreme makes the yoyo cover the full arc from -swing to +swing.
        transform().localRotationZ = -look.swing;
        engine::Tween::RotateZ(transform(), look.swing, look.seconds)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void AlivePicture::OnDisable() {
    engine::Tween::Kill(gameObject());
}

}  // namespace game
