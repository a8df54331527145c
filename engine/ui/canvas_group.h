#pragma once
#include "engine/core/object.h"

namespace engine {

// Opacity and pointer rules for a whole subtree; groups above multiply (alpha) or must all allow
// (interactable, blocksRaycasts).
class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup, Component)
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of the groups on `obj` and above it, in [0, 1].
    static float EffectiveAlpha(const GameObject* obj);
    static bool EffectiveInteractable(const GameObject* obj);
    static bool EffectiveBlocksRaycasts(const GameObject* obj);
};

}  // namespace engine
