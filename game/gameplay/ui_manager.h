#pragma once
#include "engine/core/behaviour.h"

namespace game {

// The gameplay scene's interface controller. For now it holds what the level controller and the
// characters read and write: the loss count that brings the skip tutorial and whether that
// tutorial is showing.
class UIManager : public engine::Behaviour {
  public:
    static inline UIManager* Instance = nullptr;

    // Levels lost by a hit since the level last advanced; kept across scene loads.
    static inline int countLose = 0;
    bool isTutRunning = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ResetStatics() {
        Instance = nullptr;
        countLose = 0;
    }
};

}  // namespace game
