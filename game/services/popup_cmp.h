#pragma once
#include "engine/core/behaviour.h"

namespace game {

// Offered before a rewarded advert to a user who declined advertising consent: its button runs
// the consent flow again, so a user who now consents gets rewarded adverts in the same run.
class PopupCMP : public engine::Behaviour {
  public:
    // The consent button.
    void ShowCMP();
    // The secondary button: closes and leaves consent as it is.
    void ButtonClose();
};

// The popup's template, in the shared popup look.
engine::GameObject* BuildPopupCMP(engine::GameObject* parent);

// Registers "Popups/PopupCMP".
void RegisterServicesPopupTemplates();

}  // namespace game
