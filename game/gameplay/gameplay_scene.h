#pragma once

namespace game {

// The "Gameplay" scene: the main camera, the background, every level template read from
// LevelsDir() (level n at position n - 1), the level controller, the HUD labels, the interface
// controller, the advert service (kept from the first scene on) and the popup layer.
void BuildGameplayScene();

// Back to launch state between tests: the level controller, the interface's loss count, the
// advert service and the levels folder.
void ResetGameplayStatics();

}  // namespace game
