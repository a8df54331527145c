/*
 * Maps each popup value to a string literal through a plain switch, so the returned pointer stays
 * valid for the whole run and is never freed by the caller.
 */
#include "game/core/popup_type.h"

namespace game {

// A renamed enumerator needs its literal changed with it, since the text also has to match the
// template's name.
const char* PopupTypeName(PopupType type) {
    switch (type) {
        case PopupType::PopupSetting:
            return "PopupSetting";
        case PopupType::PopupLevelSelect:
            return "PopupLevelSelect";
        case PopupType::PopupRate:
            return "PopupRate";
        case PopupType::PopupInternet:
            return "PopupInternet";
        case PopupType::PopupVictory:
            return "PopupVictory";
        case PopupType::PopupLose:
            return "PopupLose";
        case PopupType::PopupClaimSkin:
            return "PopupClaimSkin";
        case PopupType::PopupBrush:
            return "PopupBrush";
        case PopupType::PopupShop:
            return "PopupShop";
        case PopupType::PopupDailyReward:
            return "PopupDailyReward";
        case PopupType::PopupOutOfStars:
            return "PopupOutOfStars";
        case PopupType::PopupClaimSticker:
            return "PopupClaimSticker";
        case PopupType::PopupRewardStreal:
            return "PopupRewardStreal";
        case PopupType::PopupPieceChapter:
            return "PopupPieceChapter";
        case PopupType::PopupPieceCollection:
            return "PopupPieceCollection";
        case PopupType::PopupOutOfGold:
            return "PopupOutOfGold";
        case PopupType::PopupCMP:
            return "PopupCMP";
        case PopupType::None:
            return "None";
    }
    // Reached by a number cast to the enum that no case lists. With no default label in the
    // switch, a compiler can still warn when a new popup is left out.
    return "None";
}

}  // namespace game
