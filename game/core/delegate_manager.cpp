/*
 * Empties the handler list of every event the hub declares; an event added there needs its own
 * line here, or its handlers outlast the reset.
 */
#include "game/core/delegate_manager.h"

namespace game {

void DelegateManager::Clear() {
    dlgBoolState.Clear();
    dlgCanMove.Clear();
    dlgShowHammer.Clear();
    dlgpickPieces.Clear();
    dlgBrushItem.Clear();
    dlgUpdateGold.Clear();
    dlgUpdateGoldNoEffect.Clear();
    dlgUnlockChapter.Clear();
    dlgBtnXSelectBuilding.Clear();
    dlgHammerScale.Clear();
    dlgBuyPlayer.Clear();
    dlgGameState.Clear();
    OnStateMusic.Clear();
    dlgFinishGoals.Clear();
    dlgChapterBuidling.Clear();
}

}  // namespace game
