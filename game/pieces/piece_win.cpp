/*
 * Sets up the row of collected pieces once, at start: effect objects are hidden and the pieces
 * already earned in the current chapter turn white.
 */
#include "game/pieces/piece_win.h"

#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/ui/image.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"

namespace game {

namespace {

// Scale and active state are both cleared, so an effect has to restore both before the object can
// be seen.
void HideSmall(engine::GameObject* obj) {
    if (!obj) return;
    obj->transform.localScale = {0, 0, 0};
    obj->SetActive(false);
}

}  // namespace

void PieceWin::Start() {
    HideSmall(circel);
    for (engine::GameObject* move : listPiecesMoves) HideSmall(move);
    DataManager* data = DataManager::Instance;
    const int c = engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterUnlock);
    if (!data || c < 0 || c >= int(data->listChapterData.size())) return;
    const int earned = data->listChapterData[c].piecesUnlock;
    // With 2 pieces earned, entries 0 and 1 are lit and the rest keep their built colour.
    for (int i = 0; i < int(listPieces.size()) && i < earned; ++i) {
        auto& children = listPieces[i]->gameObject()->children();
        if (children.empty()) continue;
        if (auto* picture = children.front()->GetComponent<engine::Image>())
            picture->color = engine::Color::White();
    }
}

}  // namespace game
