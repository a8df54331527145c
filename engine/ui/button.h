/*
 * A selectable control that republishes the click routed by EventSystem through onClick.
 */
#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
    ENGINE_COMPONENT(Button, Selectable)
  public:
    UiEvent<> onClick;

    void OnPointerClick() override;
};

}  // namespace engine
