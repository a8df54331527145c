/*
 * Takes a goal out of play in one of two ways. A monster's contact reports a loss and hides the
 * goal at once, while an arriving character makes it pop through two chained tweens that end by
 * hiding it and restoring its size and box.
 */
#include "game/gameplay/item_goal.h"

#include "engine/core/object_ref.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/core/delegate_manager.h"
#include "game/gameplay/game_manager.h"

namespace game {

void ItemGoal::OnTriggerEnter2D(engine::BoxCollider2D* other) {
    engine::GameObject* monster = other->gameObject();
    if (!monster->CompareTag("Monster")) return;
    // After the outcome is fixed, a monster passes over the goal without changing it.
    if (GameManager::Instance && GameManager::Instance->isLevelOver()) return;
    DelegateManager::CallGameState(false);
    // The monster's first child shows it has taken the goal.
    if (!monster->children().empty()) monster->children().front()->SetActive(true);
    gameObject()->SetActive(false);
}

void ItemGoal::PopAway() {
    engine::GameObject* goal = gameObject();
    if (popping_) return;
    // The goal may be hidden only through a parent. Turning off its own flag keeps it hidden when
    // that parent is shown again.
    if (!goal->activeInHierarchy()) {
        goal->SetActive(false);
        return;
    }
    popping_ = true;
    // Taken: nothing touches it while it pops. Hidden, it is as it was, box and size.
    engine::ObjectRef<engine::BoxCollider2D> box = GetComponent<engine::BoxCollider2D>();
    const bool boxOn = box && box->enabled;
    if (box) box->enabled = false;
    if (effect) {
        effect->transform.SetPosition(transform().position());
        if (auto* sparkles = effect->GetComponent<engine::ParticleSystem>()) sparkles->Play();
    }
    engine::Transform& t = goal->transform;
    // Read before the swell changes it. A scale of 1 goes to 1.2 in 0.12 s, to 0 in 0.2 s, then
    // back to 1 once hidden.
    const engine::Vec3 size = t.localScale;
    engine::Tween::Scale(t, size * kSwell, kSwellSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([&t, goal, box, boxOn, size] {
            engine::Tween::Scale(t, size * 0.0f, kShrinkSeconds)
                .SetEase(engine::Ease::Linear)
                .OnComplete([goal, box, boxOn, size] {
                    // Hidden first, so that the full-size goal is not seen and its box takes no
                    // contact.
                    goal->SetActive(false);
                    goal->transform.localScale = size;
                    if (box) box->enabled = boxOn;
                });
        });
}

}  // namespace game
