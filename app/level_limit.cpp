/*
 * Decides, frame by frame, when a run limited to a number of won levels is over. Calls first count
 * clicked victory popups; once the count is full, they only compare scene loads.
 */
#include "app/level_limit.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/popup_manager.h"
#include "game/economy/popup_victory.h"

namespace app {

bool LevelLimit::Reached(const engine::Runtime& runtime) {
    // Zero or less means no limit.
    if (levels_ <= 0) return false;
    if (won_ < levels_) {
        game::PopupManager* popups = game::PopupManager::Instance;
        engine::GameObject* popup =
            popups ? popups->FindPopup(game::PopupType::PopupVictory) : nullptr;
        auto* victory = popup ? popup->GetComponent<game::PopupVictory>() : nullptr;
        if (!victory || !victory->isClick || counted_.Get() == popup) return false;
        counted_ = popup;
        if (++won_ < levels_) return false;
        // If the last win comes at load count 5, the run ends at 6.
        loadsAtLast_ = runtime.sceneLoadCount();
        engine::Log("RUN: level " + std::to_string(won_) + " of " + std::to_string(levels_) +
                    " won; ending once its Next has led on");
        return false;
    }
    return runtime.sceneLoadCount() > loadsAtLast_;
}

}  // namespace app
