#pragma once
#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class Image;
}

namespace game {

// The menu's piece button: the current chapter's progress, the pieces flying in after a win,
// and the collection opened by itself once the chapter's set is complete.
class ButtonPieces : public engine::Behaviour {
  public:
    static constexpr float kOpenDelay = 1;
    static constexpr float kEffectDelay = 0.7f;
    static constexpr float kFlySeconds = 2;
    static constexpr float kFillStep = 0.16667f;
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kGlowSeconds = 1;

    static inline ButtonPieces* Instance = nullptr;

    engine::GameObject* pieces = nullptr;  // particles flying into the button
    engine::GameObject* effect = nullptr;  // glow while the fill grows
    engine::Image* imgProgress = nullptr;
    engine::GameObject* notif = nullptr;
    int pCollect = 0;
    int pMission = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowEffect();
    // The chapter's set is complete and the collection is still to open by itself.
    bool willOpen() const { return willOpen_; }

    static void ResetStatics() { Instance = nullptr; }

  private:
    engine::Routine AutoOpen();
    engine::Routine Effect();
    int chapter_ = 0;
    bool willOpen_ = false;
};

}  // namespace game
