#pragma once
#include "engine/core/runtime.h"

namespace game {

inline constexpr const char* kSceneGameplay = "Gameplay";
inline constexpr const char* kSceneMenu = "Menu";

// Each scene is one builder function, registered under its name by RegisterScenes.
void BuildGameplayScene();

void RegisterScenes(engine::Runtime& runtime);

// Requests the home menu; it sets the level to play back to the level reached when it starts.
void LoadMenuScene();

}  // namespace game
