#include "game/core/popup_init.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/core/popup_manager.h"

namespace game {

engine::CanvasGroup* PopupInit::GroupOf(engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* g = obj->GetComponent<engine::CanvasGroup>()) return g;
    return obj->AddComponent<engine::CanvasGroup>();
}

void PopupInit::Awake() {
    gameObject()->transform.localPosition = {0, 0, 0};
    if (root) {
        root->transform.localScale = {kClosedScale, kClosedScale, kClosedScale};
        GroupOf(root)->alpha = 0;
    }
}

// An open and a close in flight at once would fight, and the close's end would hide a popup
// that was just reopened.
void PopupInit::StopAnimations() {
    if (root) engine::Tween::Kill(root);
    if (shadown) engine::Tween::Kill(shadown);
}

void PopupInit::ShowDialog(PopupManager* pp) {
    // Asked for again while open: the opening replays, but one close shuts it, so it stays
    // counted once and the popups that wait for the count are not held back.
    const bool alreadyCounted =
        !closing_ && countedOpenings_ > 0 && gameObject()->activeSelf() && ppManager.Get() == pp;
    StopAnimations();
    // Closing but not yet hidden: this is a new opening all the same, and the popup's
    // per-opening set-up (its when-enabled handlers) runs for it.
    if (closing_ && gameObject()->activeSelf()) gameObject()->SetActive(false);
    closing_ = false;
    if (shadown) shadown->SetActive(true);
    gameObject()->SetActive(true);
    if (auto* shade = GroupOf(shadown)) {
        shade->alpha = 0;
        engine::Tween::Fade(*shade, 1, kOpenSeconds).SetUnscaled();
    }
    if (root) {
        engine::Tween::Scale(root->transform, scaleRoot, kOpenSeconds)
            .SetEase(engine::Ease::Spring)
            .SetUnscaled();
        engine::Tween::Fade(*GroupOf(root), 1, kOpenSeconds).SetUnscaled();
    }
    ppManager = pp;
    if (pp && !alreadyCounted) {
        ++pp->statePP;
        ++countedOpenings_;
    }
}

void PopupInit::ExitDialog() {
    StopAnimations();
    closing_ = true;
    if (auto* shade = GroupOf(shadown)) engine::Tween::Fade(*shade, 0, kCloseSeconds).SetUnscaled();
    engine::ObjectRef<engine::GameObject> self = gameObject();
    if (root) {
        engine::Tween::Scale(root->transform, kClosedScale, kCloseSeconds)
            .SetUnscaled()
            .OnComplete([self] {
                if (self) self->SetActive(false);
            });
        engine::Tween::Fade(*GroupOf(root), 0, kCloseSeconds).SetUnscaled();
    } else {
        gameObject()->SetActive(false);
    }
    // Counted at once, not when the animation ends. A close beyond this popup's own openings
    // (a second tap on its close button) leaves the other popups' count alone.
    PopupManager* pp = ppManager.Get();
    if (pp && countedOpenings_ > 0) {
        --countedOpenings_;
        if (pp->statePP > 0) --pp->statePP;
    }
}

}  // namespace game
