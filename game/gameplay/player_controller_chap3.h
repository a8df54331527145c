#pragma once
#include "engine/core/behaviour.h"

namespace game {

// On the parent object of a group of group-level characters: ready once one of them has an
// accepted path.
class PlayerControllerChap3 : public engine::Behaviour {
  public:
    static inline PlayerControllerChap3* Instance = nullptr;  // the last one created
    bool canMove = false;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace game
