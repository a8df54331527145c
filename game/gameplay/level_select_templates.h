#pragma once

namespace engine {
class GameObject;
}

namespace game {

engine::GameObject* BuildPopupLevelSelect(engine::GameObject* parent);
engine::GameObject* BuildLevelUI(engine::GameObject* parent);

// Registers "Popups/PopupLevelSelect" and its entry "Levels/LevelUI".
void RegisterGameplayTemplates();

}  // namespace game
