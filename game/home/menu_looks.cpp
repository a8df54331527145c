/*
 * Plays the menu's small effects from each object's own enabling or frame update. The tweened
 * looks set a fixed starting scale whenever they are enabled, so a second showing does not carry
 * on from where the first stopped.
 */
#include "game/home/menu_looks.h"

#include <cmath>

#include "engine/core/object_ref.h"
#include "engine/render/skeleton_animation.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace game {

void PulseLook::OnEnable() {
    transform().localScale = {1, 1, 1};
    engine::Tween::Scale(transform(), scale, seconds)
        .SetDelay(delay)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear);
}

void PulseLook::OnDisable() {
    // The yoyo tween loops without end, so it has to be stopped here.
    engine::Tween::Kill(transform());
}

void SpinLook::Update() {
    transform().localRotationZ += degreesPerSecond * engine::Time::deltaTime;
}

void BurstLook::OnEnable() {
    engine::GameObject* obj = gameObject();
    engine::Tween::Kill(obj);
    obj->transform.localScale = {0.2f, 0.2f, 1};
    engine::Tween::Scale(obj->transform, 1.2f, kSeconds).SetEase(engine::Ease::OutCubic);
    auto* group = obj->GetComponent<engine::CanvasGroup>();
    if (!group) group = obj->AddComponent<engine::CanvasGroup>();
    group->alpha = 1;
    engine::Tween::Fade(*group, 0, kSeconds).SetEase(engine::Ease::Linear);
    // The object may be destroyed within the 1.2 s, so the call holds a reference it can test
    // instead of a bare pointer.
    engine::ObjectRef<engine::GameObject> self = obj;
    engine::DelayedCall(obj, kSeconds, [self] {
        if (engine::GameObject* live = self.Get()) live->SetActive(false);
    });
}

void GrowLook::OnEnable() {
    engine::Tween::Kill(transform());
    transform().localScale = {0.3f, 0.3f, 1};
    engine::Tween::Scale(transform(), 1, seconds).SetEase(engine::Ease::OutBack);
}

void SheetLook::Update() {
    // With restAngle 30, a sheet at 12 degrees is 18 off and drawn; one within 0.01 of 30 is not.
    if (auto* image = GetComponent<engine::Image>())
        image->enabled = std::abs(transform().localRotationZ - restAngle) > 0.01f;
}

void EarthSpin::Update() {
    const bool covers = transform().localScale.x >= kCoverScale;
    if (globe) globe->SetActive(!covers);
    if (land) land->SetActive(covers);
    auto* anim = GetComponent<engine::SkeletonAnimation>();
    // The swap above happens whatever animation plays; only the turning needs "idle2".
    if (!globe || !anim || anim->CurrentAnimation(0) != "idle2") return;
    globe->transform.localRotationZ -= 24 * engine::Time::deltaTime;
}

}  // namespace game
