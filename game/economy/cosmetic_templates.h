#pragma once
#include "engine/core/object.h"

namespace game {

// The collection cards and the cosmetic popups in the shared look, their behaviours wired.
engine::GameObject* BuildItemFemale(engine::GameObject* parent);
engine::GameObject* BuildItemSticker(engine::GameObject* parent);
engine::GameObject* BuildPopupClaimSticker(engine::GameObject* parent);
// The gameplay scene's brush chooser: every brush card and a gold counter to pay with.
engine::GameObject* BuildPopupBrush(engine::GameObject* parent);

// Registers "Items/ItemFemale", "Items/ItemSticker", "Popups/PopupClaimSticker" and
// "Popups/PopupBrush".
void RegisterCosmeticTemplates();

}  // namespace game
