#pragma once
#include "engine/core/object_ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// An on/off control; a click flips it.
class Toggle : public Selectable {
    ENGINE_COMPONENT(Toggle, Selectable)
  public:
    UiEvent<bool> onValueChanged;
    // Shown (enabled) while on, when set.
    ObjectRef<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override { ApplyGraphic(); }
    void OnPointerClick() override;

  private:
    void ApplyGraphic();
    bool isOn_ = false;
};

}  // namespace engine
