#include "game/economy/menu_turns.h"

#include "game/core/data_manager.h"
#include "game/core/popup_manager.h"
#include "game/home/menu_manager.h"

namespace game::menuturns {

bool EffectOnScreen() {
    return MenuManager::Instance && MenuManager::Instance->isEffectDone;
}

void SetEffectOnScreen(bool onScreen) {
    if (MenuManager::Instance) MenuManager::Instance->isEffectDone = onScreen;
}

bool NoPopupOpen() {
    return !PopupManager::Instance || PopupManager::Instance->statePP == 0;
}

bool WinCelebrated() {
    return !DataManager::isWin;
}

}  // namespace game::menuturns
