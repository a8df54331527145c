#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The piece collection: one entry per chapter with its piece progress, and the big collection
// of finished pictures whose fifth piece pays the one-time gift.
class PopuPieceCollection : public engine::Behaviour {
  public:
    static constexpr int kBigPieces = 5;
    static constexpr int kGiftGold = 1500;
    static constexpr float kFirstWait = 0.5f;
    static constexpr float kFlySeconds = 1.5f;
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kBurstSeconds = 1;
    static constexpr float kGiftOpenSeconds = 2.833f;
    static constexpr float kCoinsSeconds = 2;

    // One chapter's entry.
    struct Pieces {
        int Id = 0;
        engine::GameObject* unlockItem = nullptr;
        engine::GameObject* lockItem = nullptr;
        engine::Text* txtProgress = nullptr;
        engine::Text* txtamountPices = nullptr;
        engine::Image* imgProgress = nullptr;
        engine::Image* imgProgress1 = nullptr;
        engine::GameObject* icon = nullptr;
        engine::GameObject* pieceFlying = nullptr;
    };

    static inline PopuPieceCollection* Instance = nullptr;

    std::vector<Pieces> pieceChapters;
    int Id = 0;
    engine::Image* imgProgress = nullptr;
    engine::GameObject* par = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::GameObject* anim = nullptr;  // the gift box; its first child is the opened gift
    engine::GameObject* effect = nullptr;
    // The five big pieces over the bar: in colour once counted in, greyed before.
    std::vector<engine::Image*> bigIcons;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowPieceMode(int id);
    void ExitDialog();
    void OnDisable() override;

    // The completion sequence is counting a finished picture in or paying the gift.
    bool busy() const { return busy_; }

    // The chapter chosen last in the collection of this scene (0 before any).
    static int CurrentId() { return Instance ? Instance->Id : 0; }
    static void ResetStatics() { Instance = nullptr; }

  private:
    void SetUp();
    void ShowCount(int bigPieces);
    engine::Routine Completion();
    engine::Routine Gift();
    bool setUp_ = false;
    bool busy_ = false;
    std::uint64_t sequence_ = 0;
};

}  // namespace game
