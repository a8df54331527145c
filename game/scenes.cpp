/*
 * Binds the three scene names to their builders, wrapping gameplay and menu so that music is
 * created after the scene's own objects.
 */
#include "game/scenes.h"

#include "game/core/music.h"
#include "game/core/splash_scene.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/home/menu_scene.h"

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
        // An empty function is accepted; the splash is then built without making any services.
        if (makeServices) makeServices();
        BuildSplashScene();
    });
    runtime.RegisterScene(kSceneGameplay, Playable(BuildGameplayScene));
    runtime.RegisterScene(kSceneMenu, Playable(BuildMenuScene));
}

void LoadMenuScene() {
    engine::Runtime::Current().RequestScene(kSceneMenu);
}

}  // namespace game
