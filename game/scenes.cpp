#include "game/scenes.h"

namespace game {

void BuildGameplayScene() {}

void RegisterScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(kSceneGameplay, BuildGameplayScene);
}

}  // namespace game
