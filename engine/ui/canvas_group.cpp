/*
 * Combines the groups on an object and its ancestors by walking up to the root on each call, with
 * nothing cached.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

namespace engine {

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
    float a = 1;
    for (const GameObject* g = obj; g; g = g->parent())
        if (auto* group = g->GetComponent<CanvasGroup>()) a *= group->alpha;
    // Clamps only the final product: alphas 2 and 0.5 give 1, where clamping each would give 0.5.
    return std::clamp(a, 0.0f, 1.0f);
}

bool CanvasGroup::EffectiveInteractable(const GameObject* obj) {
    for (const GameObject* g = obj; g; g = g->parent())
        if (auto* group = g->GetComponent<CanvasGroup>(); group && !group->interactable)
            return false;
    // No group at all, or a null object, counts as allowed.
    return true;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* obj) {
    for (const GameObject* g = obj; g; g = g->parent())
        if (auto* group = g->GetComponent<CanvasGroup>(); group && !group->blocksRaycasts)
            return false;
    return true;
}

}  // namespace engine
