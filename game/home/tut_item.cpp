/*
 * Plays one of two timed sequences of scale and fade tweens on the overlay's objects, chosen once
 * in Start. The character and the hand start at zero scale and spring up slightly past their final
 * size, and the completion callback then sets the exact scale. The routines do not wait for the
 * tweens themselves, only for fixed delays, so a change to a tween's length may need a change to
 * the delay after it.
 */
#include "game/home/tut_item.h"

#include "engine/core/object_ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/core/delegate_manager.h"

namespace game {

namespace {

void Zero(engine::GameObject* obj) {
    if (obj) obj->transform.localScale = {0, 0, 0};
}

}  // namespace

void TutItem::Start() {
    // Any type other than 1 plays the second sequence.
    StartRoutine(type == 1 ? Type1() : Type2());
}

void TutItem::GrowMc() {
    if (!mc) return;
    engine::ObjectRef<engine::GameObject> ref = mc;
    engine::Tween::Scale(mc->transform, 0.95f, 0.3f)
        .SetEase(engine::Ease::Spring)
        .OnComplete([ref] {
            if (engine::GameObject* m = ref.Get()) m->transform.localScale = {0.9f, 0.9f, 0.9f};
        });
}

// Grows the hand to 1.05, then sets it to settled. Its first child is switched on 0.3 s after
// that, about 0.6 s after the call. Both callbacks hold object references, since the hand or the
// child may be gone by then.
void TutItem::GrowHand(engine::Vec3 settled) {
    if (!hand) return;
    engine::ObjectRef<engine::GameObject> ref = hand;
    engine::Tween::Scale(hand->transform, 1.05f, 0.3f)
        .SetEase(engine::Ease::Spring)
        .OnComplete([ref, settled] {
            engine::GameObject* h = ref.Get();
            if (!h) return;
            h->transform.localScale = settled;
            if (h->transform.childCount() == 0) return;
            engine::ObjectRef<engine::GameObject> child = h->transform.GetChild(0)->gameObject();
            engine::DelayedCall(h, 0.3f, [child] {
                if (engine::GameObject* c = child.Get()) c->SetActive(true);
            });
        });
}

// Timeline from the start: text grows at 0.5 s, dimming fades in at 2.5 s, text shrinks at 2.7 s,
// character and hand grow at 3.1 s.
engine::Routine TutItem::Type1() {
    Zero(txtIntro);
    Zero(mc);
    Zero(hand);
    co_await engine::Wait(0.5);
    if (txtIntro) {
        engine::ObjectRef<engine::GameObject> ref = txtIntro;
        engine::Tween::Scale(txtIntro->transform, 0.95f, 0.3f)
            .SetEase(engine::Ease::Spring)
            .OnComplete([ref] {
                if (engine::GameObject* t = ref.Get()) t->transform.localScale = {0.9f, 0.9f, 0.9f};
            });
    }
    co_await engine::Wait(2);
    if (bg) engine::Tween::Fade(*bg, 1, 0.3f);
    co_await engine::Wait(0.2);
    if (txtIntro) engine::Tween::Scale(txtIntro->transform, 0, 0.3f).SetEase(engine::Ease::Spring);
    // Longer than the 0.3 s shrink, so the text is gone before the character appears.
    co_await engine::Wait(0.4);
    DelegateManager::CallDlgShowHammer(true);
    GrowMc();
    GrowHand({1, 1, 1});
}

engine::Routine TutItem::Type2() {
    Zero(mc);
    Zero(hand);
    if (bg) engine::Tween::Fade(*bg, 1, 0.3f);
    co_await engine::Wait(0.5);
    // The hand settles flat on z, as authored.
    GrowHand({1, 1, 0});
    co_await engine::Wait(0.5);
    GrowMc();
}

}  // namespace game
