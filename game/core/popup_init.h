#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/math/vec.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class PopupManager;

// On every popup object: the open and close animations and the open count they keep. They run in
// unscaled time, because the consent form pauses the game's time while popups are shown.
class PopupInit : public engine::Behaviour {
  public:
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.2f;
    static constexpr float kClosedScale = 0.7f;

    // The full-screen dimmer behind the panel and the panel itself; each fades through its own
    // canvas group (added when the template has none).
    engine::GameObject* shadown = nullptr;
    engine::GameObject* root = nullptr;
    // The panel's scale when fully open.
    engine::Vec3 scaleRoot{1, 1, 1};
    // The manager that last opened this popup; the close lowers its count.
    engine::ObjectRef<PopupManager> ppManager;

    // The pose of a popup just made: centred, the panel small and see-through.
    void Awake() override;

    // Called by the manager only.
    void ShowDialog(PopupManager* pp);
    // Every close button of a popup ends here. The object goes inactive when the animation ends.
    void ExitDialog();

    // Openings counted in the manager and not yet closed.
    int countedOpenings() const { return countedOpenings_; }

  private:
    engine::CanvasGroup* GroupOf(engine::GameObject* obj);
    void StopAnimations();

    int countedOpenings_ = 0;
    // Between ExitDialog and the next ShowDialog.
    bool closing_ = false;
};

}  // namespace game
