#pragma once

namespace game::menuturns {

// The menu's automatic popups take turns: one of them on screen at a time (the menu's
// isEffectDone), none over an open popup (the popup count).
bool EffectOnScreen();
void SetEffectOnScreen(bool onScreen);
bool NoPopupOpen();
// Whether the level reached has passed the menu's win celebration gate (DataManager::isWin).
bool WinCelebrated();

}  // namespace game::menuturns
