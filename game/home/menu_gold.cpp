#include "game/home/menu_gold.h"

#include "game/core/data_manager.h"
#include "game/economy/button_gold.h"
#include "game/economy/wallet.h"
#include "game/home/menu_manager.h"

namespace game {

void CountWinGoldUp() {
    // The counter opened below the balance by the win's gold; it is counted up once, by the
    // intro's end or by the after-win effects, whichever comes first.
    MenuManager* menu = MenuManager::Instance;
    if (!DataManager::isWin || !ButtonGold::Instance) return;
    if (menu && menu->winGoldCounted) return;
    if (menu) menu->winGoldCounted = true;
    ButtonGold::Instance->UpdateGoldWin();
}

void CreditMenuGold(int amount, bool effect) {
    Wallet::Credit(amount, effect ? GoldShown::Effect : GoldShown::NoEffect);
}

}  // namespace game
