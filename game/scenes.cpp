#include "game/scenes.h"

#include "game/gameplay/gameplay_scene.h"
#include "game/home/menu_scene.h"

namespace game {

void RegisterScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(kSceneGameplay, BuildGameplayScene);
    runtime.RegisterScene(kSceneMenu, BuildMenuScene);
}

void LoadMenuScene() {
    engine::Runtime::Current().RequestScene(kSceneMenu);
}

}  // namespace game
