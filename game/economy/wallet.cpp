/*
 * Changes the gold balance by two different routes. Credit writes and saves the record itself,
 * then raises an event for the display, while Debit only checks the funds and raises the event
 * with a negative amount, leaving the subtraction to the counter that listens.
 */
#include "game/economy/wallet.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/economy/button_gold.h"

namespace game {

int Wallet::Balance() {
    const DataManager* data = DataManager::Instance;
    if (!data) return 0;
    // Gold is kept as a float, so 99.7 reads as 99 and does not pay for 100.
    const double gold = std::floor(double(data->playerData.gold));
    if (!(gold > 0)) return 0;  // also a NaN read from a mended record
    // Converting a double beyond int's range is undefined, so larger balances are held at the int
    // maximum.
    return gold >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                           : int(gold);
}

bool Wallet::CanAfford(int amount) {
    return amount >= 0 && Balance() >= amount;
}

bool Wallet::Credit(int amount, GoldShown shown) {
    DataManager* data = DataManager::Instance;
    if (amount < 0 || !data) {
        engine::Log("GOLD: credit of " + std::to_string(amount) + " refused");
        return false;
    }
    // A credit of zero succeeds without a save or an event.
    if (amount == 0) return true;
    data->playerData.gold += float(amount);
    data->SavePlayerData();
    credited_ += amount;
    switch (shown) {
        case GoldShown::Effect:
            DelegateManager::CallDlgUpdateGold(amount);
            break;
        case GoldShown::NoEffect:
            DelegateManager::CallDlgUpdateGoldNoEffect(amount);
            break;
        case GoldShown::Later:
            break;
    }
    return true;
}

bool Wallet::Debit(int amount) {
    if (amount <= 0 || !DataManager::Instance) {
        engine::Log("GOLD: debit of " + std::to_string(amount) + " refused");
        return false;
    }
    if (!CanAfford(amount)) return false;
    if (ButtonGold::EnabledCount() == 0) {
        // Nothing would carry it out: the item must not be given for free.
        engine::Log("GOLD: debit of " + std::to_string(amount) +
                    " with no gold counter on screen changes nothing");
        return false;
    }
    // The record is not touched here, so the enabled counter checked for above has to receive this
    // event.
    DelegateManager::CallDlgUpdateGold(-amount);
    debited_ += amount;
    return true;
}

}  // namespace game
