#pragma once
#include "engine/core/object.h"

namespace game {

// The gold counter, to be placed on any screen that spends gold: a small pill with the coin and
// the figure. Its root carries ButtonGold.
engine::GameObject* BuildButtonGold(engine::GameObject* parent);
// The wallet's popups in the shared popup look, their behaviours wired to their buttons.
engine::GameObject* BuildPopupOutOfGold(engine::GameObject* parent);
engine::GameObject* BuildPopupOutOfStars(engine::GameObject* parent);

// Registers "UI/ButtonGold", "Popups/PopupOutOfGold" and "Popups/PopupOutOfStars".
void RegisterWalletTemplates();

}  // namespace game
