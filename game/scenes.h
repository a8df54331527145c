#pragma once
#include "engine/core/runtime.h"

namespace game {

inline constexpr const char* kSceneGameplay = "Gameplay";

// Each scene is one builder function, registered under its name by RegisterScenes.
void BuildGameplayScene();

void RegisterScenes(engine::Runtime& runtime);

}  // namespace game
