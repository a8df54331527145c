/*
 * Answers whether every group of the level is ready, and clears the static pointers of both group
 * classes.
 */
#include "game/gameplay/level_chap3manager.h"

#include <algorithm>

#include "game/gameplay/player_controller_chap3.h"

namespace game {

bool LevelChap3manager::isCheckAllPlayerCanMove() const {
    // A null entry counts as not ready; an empty list counts as ready.
    return std::all_of(players.begin(), players.end(),
                       [](const PlayerControllerChap3* group) { return group && group->canMove; });
}

void LevelChap3manager::ResetStatics() {
    Instance = nullptr;
    PlayerControllerChap3::Instance = nullptr;
}

}  // namespace game
