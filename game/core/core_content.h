#pragma once

namespace game {

// What the shared-services folder adds at boot: the popup templates it owns and the names of
// the game's clips.
void RegisterCoreContent();
// The long-lived services of this folder made with the first scene (the effect player and the
// notice that progress cannot be saved).
void CreateCoreServices();
// Back to launch state between tests.
void ResetCoreStatics();

}  // namespace game
