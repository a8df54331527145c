#include "game/gameplay/item_goal.h"

#include "engine/physics/box_collider_2d.h"
#include "game/core/delegate_manager.h"
#include "game/gameplay/game_manager.h"

namespace game {

void ItemGoal::OnTriggerEnter2D(engine::BoxCollider2D* other) {
    engine::GameObject* monster = other->gameObject();
    if (!monster->CompareTag("Monster")) return;
    if (GameManager::Instance && GameManager::Instance->isLevelOver()) return;
    DelegateManager::CallGameState(false);
    // The monster's first child shows it has taken the goal.
    if (!monster->children().empty()) monster->children().front()->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace game
