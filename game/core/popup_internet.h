#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// The notice that the device is offline; its OK closes it once the connection is back.
class PopupInternet : public engine::Behaviour {
  public:
    static constexpr float kPulseSeconds = 0.5f;

    // The connection icon, pulsing while the notice shows.
    engine::CanvasGroup* wifi = nullptr;

    void Start() override;
    void ButtonOK();
};

}  // namespace game
