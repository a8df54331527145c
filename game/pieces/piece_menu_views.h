#pragma once
#include "engine/core/object.h"

namespace game {

class TabMain;

// What the puzzle pieces add to the menu scene: a piece bar on each chapter of the map, the
// piece button's progress and effects, and each chapter's jigsaw board on a canvas over the menu,
// handed to the chapter map.
void AddPieceViews(engine::GameObject* canvas, TabMain* map);

}  // namespace game
