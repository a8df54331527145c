#include "game/home/menu_gold.h"

#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"

namespace game {

void CountWinGoldUp() {}

void CreditMenuGold(int amount, bool effect) {
    DataManager* data = DataManager::Instance;
    if (!data || amount <= 0) return;
    data->playerData.gold += float(amount);
    data->SavePlayerData();
    if (effect)
        DelegateManager::CallDlgUpdateGold(amount);
    else
        DelegateManager::CallDlgUpdateGoldNoEffect(amount);
}

}  // namespace game
