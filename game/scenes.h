#pragma once
#include <functional>

#include "engine/core/runtime.h"

namespace game {

inline constexpr const char* kSceneSplash = "Splash";
inline constexpr const char* kSceneGameplay = "Gameplay";
inline constexpr const char* kSceneMenu = "Menu";

// Each scene is one builder function, registered under its name by RegisterScenes.
void BuildGameplayScene();

// The splash first makes the long-lived services with `makeServices`, then its own objects;
// each playable scene gets its background music.
void RegisterScenes(engine::Runtime& runtime, std::function<void()> makeServices);

// Requests the home menu; it sets the level to play back to the level reached when it starts.
void LoadMenuScene();

}  // namespace game
