/*
 * Pulses the offline notice's connection icon and closes the notice through PopupInit once the
 * device reaches a network again.
 */
#include "game/core/popup_internet.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/core/popup_init.h"
#include "game/services/remote_config_manager.h"

namespace game {

void PopupInternet::Start() {
    if (wifi) {
        // From the template's alpha of 0.3 up to 1 and back takes two half-second legs, repeated
        // without end.
        engine::Tween::Fade(*wifi, 1, kPulseSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUnscaled();
    }
    RemoteConfigManager::Log("internet_fail");
}

void PopupInternet::ButtonOK() {
    // Still offline: the notice stays.
    if (!engine::Runtime::Current().device().IsNetworkReachable()) return;
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
    RemoteConfigManager::Log("internet_ok");
}

}  // namespace game
