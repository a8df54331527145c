/*
 * Opens a barrier when a matching character touches the switch. The contact is filtered by tag and
 * kind, then the pictures change, the barrier's box is turned off and the bars sink, once only.
 * The box goes off at once, so the way is free while the bars are still moving.
 */
#include "game/gameplay/gate_lock.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/gameplay/player_collider.h"

namespace game {

void GateLock::OnTriggerEnter2D(engine::BoxCollider2D* other) {
    engine::GameObject* body = other->gameObject();
    if (!body->CompareTag("PlayerHit")) return;
    auto* collider = body->GetComponent<PlayerCollider>();
    if (!collider || collider->goalType != playerType) return;
    Open();
}

// Without a barrier nothing happens at all: the switch's picture and the bars stay as they are
// too.
void GateLock::Open() {
    if (!barie) return;
    if (auto* skeleton = barie->GetComponent<engine::SkeletonAnimation>())
        skeleton->SetAnimation(0, "on", false);
    if (!barieOpen.empty())
        if (auto* picture = barie->GetComponent<engine::SpriteRenderer>())
            picture->sprite = barieOpen;
    if (control && !sprOff.empty()) control->sprite = sprOff;
    SetOffCollider();
    SinkBars();
}

void GateLock::SinkBars() {
    // The scale below is relative, so a second run would take bars already at 0.1 of their height
    // towards 0.01 and show them again.
    if (sunk_) return;  // a second body on the switch
    sunk_ = true;
    if (emblem)
        engine::Tween::LocalMove(emblem->transform, emblemOpen, kOpenSeconds)
            .SetEase(engine::Ease::OutBack);
    if (!bars) return;
    bars->SetActive(true);
    engine::Transform& t = bars->transform;
    // Only x and y come from the emblem's resting place; the bars keep their own z.
    engine::Tween::LocalMove(t, {emblemOpen.x, emblemOpen.y, t.localPosition.z}, kOpenSeconds)
        .SetEase(engine::Ease::OutQuad);
    engine::Tween::Scale(t, {t.localScale.x, t.localScale.y * kBarsFlat, t.localScale.z},
                         kOpenSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([shown = bars] { shown->SetActive(false); });
    // The fade waits 0.225 s and lasts 0.225 s, so it ends with the sinking at 0.45 s.
    if (auto* picture = bars->GetComponent<engine::SpriteRenderer>())
        engine::Tween::Fade(*picture, 0, kOpenSeconds / 2).SetDelay(kOpenSeconds / 2);
}

void GateLock::SetOffCollider() {
    if (!barie) return;
    if (auto* box = barie->GetComponent<engine::BoxCollider2D>()) box->enabled = false;
}

}  // namespace game
