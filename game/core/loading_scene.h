#pragma once
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// The cloud transition of a playable scene: the intro closes the clouds before the scene is
// left, the outro opens them once the next scene has started. Its sequences are run by the
// caller on its own object (StartRoutine), so they end with the caller.
class LoadingScene : public engine::Behaviour {
  public:
    static constexpr float kCoverSeconds = 1;
    static constexpr float kShadeSeconds = 0.5f;
    static constexpr int kSortingOrder = 100;  // over the popups

    // The transition of the scene now loaded; each scene's own replaces the last.
    static inline LoadingScene* Instance = nullptr;

    engine::CanvasGroup* Shadown = nullptr;    // full-screen shade, for ShowLoading only
    engine::GameObject* cloudIntro = nullptr;  // plays its closing clouds when activated
    engine::GameObject* cloutOutro = nullptr;  // plays its opening clouds when activated

    void Awake() override;
    void OnDestroy() override;

    // Covers the screen, calls `callback` after 1 s, uncovers 1 s later (unless the callback
    // left the scene, which ends the sequence with its caller).
    engine::Routine LoadingIntro(std::function<void()> callback);
    // Uncovers the screen and calls `callback` (when set) after 1 s.
    engine::Routine LoadingOutro(std::function<void()> callback);
    // Fades the shade from its opacity to `value` over 0.5 s, then calls `callback`.
    engine::Routine ShowLoading(float value, std::function<void()> callback);

    // The intro run on `caller`, through the scene's transition; without one (a scene built
    // without it) the callback runs at once.
    static void Intro(engine::Behaviour& caller, std::function<void()> callback);

    // The transition's canvas over everything: the shade and both cloud covers, inactive.
    static LoadingScene* Create();

    static void ResetStatics() { Instance = nullptr; }

  private:
    static engine::Routine Cover(engine::GameObject* clouds, std::function<void()> callback);
};

}  // namespace game
