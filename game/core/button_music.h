#pragma once
#include "engine/core/behaviour.h"

namespace game {

enum class TypeMusic { Music = 0, Sound = 1, Vibrate = 2 };

// A settings button for sound or music, with its on and off icons.
class ButtonMusic : public engine::Behaviour {
  public:
    engine::GameObject* On = nullptr;
    engine::GameObject* Off = nullptr;
    TypeMusic typeMusic = TypeMusic::Music;

    void Start() override;

    // Click handlers: flip the stored switch and show it.
    void OnClickSound();
    void OnClickMusic();

  private:
    void UpdateIcons();
};

}  // namespace game
