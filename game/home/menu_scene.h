#pragma once

namespace game {

// The "Menu" scene: the chapter map with its top bar, gold counter and play button, the tab
// bar, the collection page, the input blocker, the pointing hand, the world-map intro, the
// popup layer and the cloud transition. Reads the menu content LoadMenuContent read at boot.
void BuildMenuScene();

// Back to launch state between tests: the menu's controllers and the links of the pieces built
// on it.
void ResetMenuStatics();

}  // namespace game
