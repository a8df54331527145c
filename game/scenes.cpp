#include "game/scenes.h"

#include "engine/core/log.h"
#include "game/core/data_manager.h"
#include "game/core/music.h"
#include "game/core/splash_scene.h"
#include "game/gameplay/gameplay_scene.h"

namespace game {

namespace {

// Every playable scene has its background music.
std::function<void()> Playable(void (*build)()) {
    return [build] {
        build();
        Music::Create();
    };
}

}  // namespace

void RegisterScenes(engine::Runtime& runtime, std::function<void()> makeServices) {
    runtime.RegisterScene(kSceneSplash, [makeServices] {
        if (makeServices) makeServices();
        BuildSplashScene();
    });
    runtime.RegisterScene(kSceneGameplay, Playable(BuildGameplayScene));
}

void LoadMenuScene() {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (runtime.HasScene(kSceneMenu)) {
        runtime.RequestScene(kSceneMenu);
        return;
    }
    static bool told = false;
    if (!told) {
        engine::Log("SCENE: this build has no home menu; the next level is played instead");
        told = true;
    }
    // As the menu does when it starts: Play goes to the level reached, not a level replayed.
    if (DataManager::Instance) DataManager::Instance->LevelCurrent = 0;
    runtime.RequestScene(kSceneGameplay);
}

}  // namespace game
