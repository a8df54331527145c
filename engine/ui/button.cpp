/*
 * Fires onClick for a completed click, testing interactability at release, not at press.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
