#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The gameplay scene's interface around the level: the top bar (skip, replay, home, brush), the
// background of the level's chapter and the skip tutorial that follows repeated losses.
class UIManager : public engine::Behaviour {
  public:
    static constexpr float kTutSkipDelay = 2;
    static constexpr int kTutSkipLosses = 3;
    static constexpr int kSkipOverTutOrder = 26;
    static constexpr int kSkipRestOrder = 1;

    static inline UIManager* Instance = nullptr;

    engine::GameObject* topUI = nullptr;
    engine::GameObject* tutSkip = nullptr;     // the overlay, hidden until the tutorial
    engine::GameObject* buttonSkip = nullptr;  // its first child is the advert badge
    // Levels lost by a hit since the level last advanced; kept across scene loads.
    static inline int countLose = 0;
    bool isTutRunning = false;
    engine::SpriteRenderer* background = nullptr;
    std::vector<std::string> backgrounds;  // by chapter index (chapters.json)
    bool isClick = false;                  // the skip button has acted in this scene
    int count = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ButtoSkip();
    void ButtonHome();
    void ButtoReplay();
    void ButtonBrush();
    void SceneMenu();
    void SceneGameplay();
    engine::Routine ShowTutSkip();
    // A canvas of its own on `obj`, sorted by `order` above (or below) its surroundings, that
    // takes the pointer.
    static void AddCanvas(engine::GameObject* obj, int order);

    static void ResetStatics() {
        Instance = nullptr;
        countLose = 0;
    }

  private:
    void ShowBadge(bool shown);
    // The skip's victory: the newest level counts as passed, and the level's own ending is
    // forgotten.
    void SkipToVictory();
    void EndTutSkip();
    bool isLeaving_ = false;  // home or replay has started the way out
};

}  // namespace game
