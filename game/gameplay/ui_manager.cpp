#include "game/gameplay/ui_manager.h"

namespace game {

void UIManager::Awake() {
    Instance = this;
}

void UIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
