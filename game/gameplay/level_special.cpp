#include "game/gameplay/level_special.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/tween/tween.h"

namespace game {

void LevelSpecial::Start() {
    if (camera) {
        camera->orthographicSize = kStartSize;
        camera->gameObject()->transform.localPosition = {0, 2.5f, -10};
    }
    StartRoutine(ChangeSizeCamera(kStartSize));
}

void LevelSpecial::SetOffUI(bool shown) {
    for (engine::GameObject* ui : listUI)
        if (ui) ui->SetActive(shown);
}

engine::Routine LevelSpecial::ChangeSizeCamera(float size) {
    SetOffUI(false);
    co_await engine::Wait(kHoldSeconds);
    if (camera) {
        engine::Tween::Move(camera->gameObject()->transform, {0, 0, -10}, kMoveSeconds);
        // A step a frame until the whole view shows; the last step lands on it exactly, so the
        // level is seen as every other level is.
        while (size < kEndSize) {
            size = std::min(size + kSizeStep, kEndSize);
            camera->orthographicSize = size;
            co_await engine::NextFrame();
        }
    }
    SetOffUI(true);
    isTut = false;
    if (player) player->SetEnabled(true);
}

}  // namespace game
