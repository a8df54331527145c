#pragma once
#include "engine/core/object.h"

namespace game {

struct BoardContent;

engine::GameObject* BuildPopupPieceCollection(engine::GameObject* parent);
engine::GameObject* BuildPopupPieceChapter(engine::GameObject* parent);
// Chapter `board.chapter`'s jigsaw board, inactive, on `parent` (a canvas over the menu).
engine::GameObject* BuildJigsawBoard(engine::GameObject* parent, const BoardContent& board);

// Registers "Popups/PopupPieceCollection" and "Popups/PopupPieceChapter".
void RegisterPieceTemplates();

// Every static of the pieces back to none, for the test harness.
void ResetPieceStatics();

}  // namespace game
