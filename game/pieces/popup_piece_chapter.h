#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One chapter's piece sheet: the earned pieces in their places of the chapter's picture, the
// others as locked placeholders, and the way to go and earn them.
class PopuPieceChapter : public engine::Behaviour {
  public:
    struct PieceChapters {
        int Id = 0;
        std::vector<std::string> sprPieces;
        std::vector<engine::Vec3> positionItem;
        std::vector<engine::Vec2> sizeItem;
    };
    struct Pieces {
        int Id = 0;
        engine::GameObject* unlockItem = nullptr;
        engine::GameObject* lockItem = nullptr;
        engine::Image* imgs = nullptr;
    };

    static inline PopuPieceChapter* Instance = nullptr;

    int Id = 0;
    std::vector<PieceChapters> pieceChapters;
    std::vector<Pieces> pieces;
    engine::Text* txtamountPices = nullptr;
    engine::Image* imgProgress = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void GoClick();
    void ExitDialog();

    static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
