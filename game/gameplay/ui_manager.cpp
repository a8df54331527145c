#include "game/gameplay/ui_manager.h"

#include "game/core/loading_scene.h"

namespace game {

void UIManager::Awake() {
    Instance = this;
}

void UIManager::Start() {
    // Every level opens on the clouds parting.
    if (LoadingScene::Instance) StartRoutine(LoadingScene::Instance->LoadingOutro({}));
}

void UIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
