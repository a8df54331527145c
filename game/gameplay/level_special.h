#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class Camera;
}

namespace game {

// The camera introduction of a special tutorial level: it starts close on the top of the level,
// then pulls back to the whole view, with the interface hidden meanwhile; the level's character
// comes alive when it ends.
class LevelSpecial : public engine::Behaviour {
  public:
    static constexpr float kStartSize = 2;
    static constexpr float kEndSize = 5;
    static constexpr float kSizeStep = 0.05f;
    static constexpr float kHoldSeconds = 2;
    static constexpr float kMoveSeconds = 0.9f;

    engine::Camera* camera = nullptr;
    engine::GameObject* obj = nullptr;
    std::vector<engine::GameObject*> listUI;  // hidden while the introduction runs
    bool isTut = true;
    engine::Behaviour* player = nullptr;  // enabled when the introduction ends

    void Start() override;
    void SetOffUI(bool shown);

  private:
    engine::Routine ChangeSizeCamera(float size);
};

}  // namespace game
