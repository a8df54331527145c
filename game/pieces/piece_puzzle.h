#pragma once
#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class PieceCollider;

// A draggable piece of a jigsaw board. One piece is dragged at a time: the piece taken raises
// the pick, which locks every other piece until the pointer is let go.
class PiecePuzzle : public engine::Behaviour {
  public:
    static constexpr float kPressSeconds = 0.3f;
    static constexpr float kTrayScale = 0.8f;

    int Id = 0;  // its touch body is named with this number
    bool canMove = true;
    bool isHit = false;
    bool isPick = false;
    engine::Vec3 posInit{};
    bool isDone = false;
    engine::Vec2 scalePress{1.1f, 1.1f};
    engine::BoxCollider2D* body = nullptr;  // the piece's own trigger body
    PieceCollider* touch = nullptr;         // the body that finds the pointer and its slot

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ReceivedPick(int id);
    void ReceivedBoolState(bool state);

  private:
    bool started_ = false;
};

// The touch body of a piece: its object is named with the piece's number.
class PieceCollider : public engine::Behaviour {
  public:
    PiecePuzzle* pieceRoot = nullptr;
};

}  // namespace game
