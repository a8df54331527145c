#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Image;
}

namespace game {

// The pieces collected so far in the current chapter, with the halo and the flying copies
// hidden until an effect uses them.
class PieceWin : public engine::Behaviour {
  public:
    std::vector<engine::Image*> listPieces;
    std::vector<engine::GameObject*> listPiecesMoves;
    engine::GameObject* circel = nullptr;
    engine::GameObject* pieces = nullptr;

    void Start() override;
};

}  // namespace game
