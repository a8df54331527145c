#pragma once
#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class BoxCollider2D;
class Image;
}  // namespace engine

namespace game {

class PuzzleManager;

// A slot of a jigsaw's picture: the piece of the same number snaps onto it the moment its touch
// body, dragged, overlaps the slot.
class Piece : public engine::Behaviour {
  public:
    static constexpr float kSnapSeconds = 0.5f;

    int Id = 0;
    engine::BoxCollider2D* body = nullptr;
    engine::Image* image = nullptr;  // the slot's outline
    PuzzleManager* board = nullptr;

    void OnTriggerEnter2D(engine::BoxCollider2D* other) override;

  private:
    engine::Routine HideOutline();
};

}  // namespace game
