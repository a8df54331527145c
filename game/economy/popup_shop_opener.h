#pragma once

namespace game {

// What a purchase short of gold does for a skin or a brush: from level 8 the shop opens (and the
// opening is logged); below it nothing happens.
void OpenShopForShortGold();

}  // namespace game
