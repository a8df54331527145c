/*
 * Keeps the on state and its graphic in step, updating both before listeners are told.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

// Without an equality test, repeating a value still re-applies it to the graphic.
void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ApplyGraphic();
}

void Toggle::OnPointerClick() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ApplyGraphic() {
    if (Graphic* g = graphic.Get()) g->enabled = isOn_;
}

}  // namespace engine
