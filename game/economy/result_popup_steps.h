#pragma once
// Steps the two level result popups share.
#include "engine/core/object.h"

namespace game::resultpopup {

// The stored "ChapterUnlock": the chapter being played, 0 for the first.
int StoredChapter();
// The level controller's level number, 0 without one.
int PlayedLevel();
// The gameplay scene, anew (the level to play is read from the save when it starts).
void LoadGameplay();
// A button's entrance: scale from its small template size to 1 after `delay`, springing.
void SpringIn(engine::GameObject* obj, float seconds, float delay);

}  // namespace game::resultpopup
