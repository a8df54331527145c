#pragma once

namespace game {

// The popups a popup manager can open. A value's name is the name of its template under
// "Popups/" and of the live popup object.
enum class PopupType {
    PopupSetting,
    PopupLevelSelect,
    PopupRate,
    PopupInternet,
    PopupVictory,
    PopupLose,
    PopupClaimSkin,
    PopupBrush,
    PopupShop,
    PopupDailyReward,
    PopupOutOfStars,
    PopupClaimSticker,
    PopupRewardStreal,
    PopupPieceChapter,
    PopupPieceCollection,
    PopupOutOfGold,
    PopupCMP,
    None
};

// The value's name, letter for letter; "None" for a value outside the list.
const char* PopupTypeName(PopupType type);

}  // namespace game
