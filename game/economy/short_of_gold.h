#pragma once

namespace game {

// What a skin or a brush bought short of gold does: from level 8 the shop opens (and the opening
// is logged); below it the out-of-gold popup tells how much is missing, so the tap never goes
// unanswered.
void TellShortOfGold(int cost);

}  // namespace game
