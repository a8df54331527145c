#pragma once
#include "game/core/loading_spash.h"

namespace game {

// How long the splash's bar takes to fill, and how long the splash shows in all before the
// first playable scene is loaded.
inline constexpr float kSplashFillSeconds = 1.5f;
inline constexpr float kSplashSeconds = LoadingSpash::kWaitSeconds + kSplashFillSeconds;

// The scene the game starts in: the chapter's meadow, the game's title, the three friends and
// the loading bar, with LoadingSpash filling it.
void BuildSplashScene();

}  // namespace game
