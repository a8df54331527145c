#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class Text;
}

namespace game {

// The map's level label, the entries into a chapter's jigsaw and the check that starts the
// chapter-unlock celebration once the current chapter's levels are done.
class ChapterManager : public engine::Behaviour {
  public:
    static constexpr float kMiniGameScale = 1.3f;
    static constexpr float kMiniGameOpenSeconds = 0.3f;

    static inline ChapterManager* Instance = nullptr;

    engine::Text* txtLevel = nullptr;
    std::vector<engine::GameObject*> miniGame;  // each chapter's jigsaw, inactive
    bool miniGameRunning = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // "Level " and the level reached.
    void LoadLevel();
    // Opens chapter `chapter`'s jigsaw (the piece collection asks for it).
    void ShowPieceMode(int chapter);
    // The current chapter's levels all won: the celebration moves the building work on;
    // otherwise, with something to build, the chapter zooms in.
    void UnlockChapter();
    // The animated way into the current chapter's jigsaw.
    engine::Routine PlayMiniGame();

    static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
