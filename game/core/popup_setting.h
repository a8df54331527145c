#pragma once
#include "engine/core/behaviour.h"

namespace game {

// The settings popup: the sound and music switches (each a ButtonMusic) and its close button.
class PopupSetting : public engine::Behaviour {
  public:
    void ButtonClose();
};

// The template "Popups/PopupSetting" in the shared popup look.
engine::GameObject* BuildPopupSetting(engine::GameObject* parent);

}  // namespace game
