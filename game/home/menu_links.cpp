/*
 * Empties the shared function slots one by one; a newly added slot needs its own line here, or it
 * would outlive a Reset.
 */
#include "game/home/menu_links.h"

namespace game {

void MenuLinks::Reset() {
    isTutRunning = nullptr;
    isTutBuildDone = nullptr;
    ShowTutItemBuild = nullptr;
    ResetClick = nullptr;
    ScaleSelectAuto = nullptr;
    SetBtnX = nullptr;
    FindAmountBuild = nullptr;
    CheckItemBuild = nullptr;
    CheckNotif = nullptr;
    PiecesShowEffect = nullptr;
    PieceBarEffect = nullptr;
    PieceBarImage = nullptr;
    ClaimSkinFree = nullptr;
}

}  // namespace game
