#pragma once
#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// Tells the player, once a run, that progress cannot be saved right now: a short toast at the top
// of the screen when the store starts refusing saves (disk full, folder read-only, file locked).
// The store keeps what it could not write and tries again; the toast takes no input, so play goes
// on under it. Long-lived, over every scene.
class SaveNotice : public engine::Behaviour {
  public:
    static constexpr float kShowSeconds = 3;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kSortingOrder = 200;  // over the popups and the cloud transition
    static constexpr const char* kMessage =
        "Progress can't be saved right now.\nPlay on: we'll keep trying.";

    static inline SaveNotice* Instance = nullptr;

    engine::CanvasGroup* toast = nullptr;  // inactive until shown
    bool shown = false;                    // the toast has been shown this run

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The notice's canvas and its hidden toast.
    static SaveNotice* Create();
    static void ResetStatics() { Instance = nullptr; }

  private:
    engine::Routine Show();
};

}  // namespace game
