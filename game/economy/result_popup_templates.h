#pragma once
#include "engine/core/object.h"

namespace game {

// The level result popups in the shared popup look, each with its behaviour wired to its
// buttons.
engine::GameObject* BuildPopupVictory(engine::GameObject* parent);
engine::GameObject* BuildPopupLose(engine::GameObject* parent);

// Registers "Popups/PopupVictory" and "Popups/PopupLose".
void RegisterResultPopupTemplates();

}  // namespace game
