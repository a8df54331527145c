#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/math/vec.h"
#include "engine/render/line_renderer.h"
#include "engine/routine/routine.h"

namespace game {

// Free drawing: while the pointer is held, each frame adds the pointer's world point to a line
// that widens as it is drawn.
class ColorManager : public engine::Behaviour {
  public:
    static constexpr float kStartWidth = 0.5f;
    static constexpr float kWiden = 0.3f;
    static constexpr float kWidenDelay = 0.3f;
    static constexpr float kWidenRest = 0.05f;

    // May be one renderer or two; the point written is at line's last index.
    engine::LineRenderer* line = nullptr;
    engine::LineRenderer* lineClone = nullptr;
    engine::Vec3 currentPostion{};
    bool isPressed = false;
    int countClick = 0;
    // Authored only.
    engine::Vec3 previousPosition{};
    float minDistance = 0.1f;
    std::string sprite;

    void Update() override;

  private:
    void Draw();
    static engine::Routine Widen(engine::ObjectRef<engine::LineRenderer> target);
};

}  // namespace game
