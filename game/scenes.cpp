#include "game/scenes.h"

#include "game/gameplay/gameplay_scene.h"

namespace game {

void RegisterScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(kSceneGameplay, BuildGameplayScene);
}

}  // namespace game
