#pragma once
#include "engine/core/behaviour.h"

namespace game {

// Plays the click sound when the pointer goes down on this object.
class ButtonSoundClick : public engine::Behaviour, public engine::PointerDownHandler {
  public:
    void OnPointerDown(const engine::PointerEventData& data) override;
};

}  // namespace game
