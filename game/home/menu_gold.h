#pragma once

namespace game {

// The menu's gold, on its counter: the won level's gold counted up after a win, and gold the
// menu gives (the first open's gift, a watched advert).
void CountWinGoldUp();
// Credits `amount`, counted up on the counter with its coin effect or without.
void CreditMenuGold(int amount, bool effect);

}  // namespace game
