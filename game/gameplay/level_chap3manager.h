#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace game {

class PlayerControllerChap3;

// One per group level: its characters walk once every group is ready.
class LevelChap3manager : public engine::Behaviour {
  public:
    static inline LevelChap3manager* Instance = nullptr;
    std::vector<PlayerControllerChap3*> players;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    bool isCheckAllPlayerCanMove() const;

    static void ResetStatics();
};

}  // namespace game
