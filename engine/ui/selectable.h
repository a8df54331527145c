#pragma once
#include "engine/core/behaviour.h"

namespace engine {

// A control that takes clicks: the nearest one on a pressed target or above it gets the click
// when the pointer is released over the same control.
class Selectable : public Behaviour {
    ENGINE_COMPONENT(Selectable, Behaviour)
  public:
    bool interactable = true;

    // Its own flag, active and enabled, and every canvas group above it interactable.
    bool IsInteractable() const;
    // A completed click. Ignored while not interactable.
    virtual void OnPointerClick() = 0;
};

}  // namespace engine
