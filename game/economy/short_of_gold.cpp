/*
 * Sends a purchase that lacks gold to one of two popups by the player's level: only the
 * out-of-gold popup is given the cost, the shop opens without it.
 */
#include "game/economy/short_of_gold.h"

#include "game/core/data_manager.h"
#include "game/core/popup_manager.h"
#include "game/economy/popup_out_of_gold.h"
#include "game/services/log_event_firebase.h"

namespace game {

void TellShortOfGold(int cost) {
    if (!DataManager::Instance) return;
    if (DataManager::Instance->playerData.level < PopupOutOfGold::kShopLevel) {
        PopupOutOfGold::Open(cost);
        return;
    }
    if (PopupManager::Instance) PopupManager::Instance->SpawnPopup(PopupType::PopupShop);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogShop(0, 1);
}

}  // namespace game
