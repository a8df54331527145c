#pragma once
#include "engine/core/behaviour.h"
#include "game/pieces/piece_content.h"

namespace game {

// The finished picture coming alive: once shown it bobs and swings for as long as it is up.
class AlivePicture : public engine::Behaviour {
  public:
    AliveLook look;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
