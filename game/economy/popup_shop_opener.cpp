/*
 * Opens the shop popup and logs it with a gold of 0, provided a save is there with level 8 or
 * more; otherwise it returns without doing either.
 */
#include "game/economy/popup_shop_opener.h"

#include "game/core/data_manager.h"
#include "game/core/popup_manager.h"
#include "game/services/log_event_firebase.h"

namespace game {

namespace {
constexpr int kShopLevel = 8;
}

void OpenShopForShortGold() {
    if (!DataManager::Instance || DataManager::Instance->playerData.level < kShopLevel) return;
    if (PopupManager::Instance) PopupManager::Instance->SpawnPopup(PopupType::PopupShop);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogShop(0, 1);
}

}  // namespace game
