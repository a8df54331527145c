/*
 * Hands the path its speed when the walk signal arrives with true; a false signal or a missing
 * path leaves things unchanged.
 */
#include "game/gameplay/monster_moving.h"

#include "engine/motion/waypoint_path.h"
#include "game/core/delegate_manager.h"

namespace game {

void MonsterMoving::OnEnable() {
    DelegateManager::dlgCanMove += {this, &MonsterMoving::Moving};
}

void MonsterMoving::OnDisable() {
    DelegateManager::dlgCanMove -= {this, &MonsterMoving::Moving};
}

void MonsterMoving::Moving(bool state) {
    if (state && path) path->speed = movementSpeed;
}

}  // namespace game
