#pragma once
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace game {

// The reward popups in the shared popup look, their behaviours wired to their buttons and the
// amounts taken from the authored reward table.
engine::GameObject* BuildPopupDailyReward(engine::GameObject* parent);
engine::GameObject* BuildPopupRewardStreal(engine::GameObject* parent);
engine::GameObject* BuildPopupShop(engine::GameObject* parent);
engine::GameObject* BuildPopupClaimSkin(engine::GameObject* parent);

// The menu's round reward buttons, each with its badge and its FlowUI from `level` on; the menu
// binds the daily reward's and the shop's clicks to its own handlers (the streak's opens its
// popup itself).
engine::Button* BuildButtonDailyReward(engine::GameObject* parent, int level);
engine::Button* BuildButtonShop(engine::GameObject* parent, int level);
engine::Button* BuildButtonRewardStreal(engine::GameObject* parent, int level);

// Registers "Popups/PopupDailyReward", "Popups/PopupRewardStreal", "Popups/PopupShop" and
// "Popups/PopupClaimSkin".
void RegisterRewardTemplates();

// The reward buttons' and popups' instances cleared, for the test harness.
void ResetRewardStatics();

}  // namespace game
