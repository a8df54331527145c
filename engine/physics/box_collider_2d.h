#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "engine/physics/bounds2d.h"

namespace engine {

// A trigger box. It takes part in the physics world from construction to destruction; while it is
// enabled and its object is active, it raises OnTriggerEnter2D and answers point and line queries.
//
// The box follows its object's position and scale (|lossyScale|, so a mirrored object keeps its
// box) but not its rotation: rotation only swings the offset round the object's origin, the box
// itself stays axis-aligned. Every box behaves as a trigger; `isTrigger` is kept for scene wiring,
// since the game has no solid bodies.
class BoxCollider2D : public Component {
    ENGINE_COMPONENT(BoxCollider2D, Component)
  public:
    BoxCollider2D();
    ~BoxCollider2D() override;

    Vec2 offset{};
    Vec2 size{1, 1};
    bool isTrigger = true;
    bool enabled = true;

    Bounds2D bounds() const;
    // Enabled, on an object that is active and not being destroyed. Inline: every physics step
    // asks it of every box.
    bool isLive() const {
        const GameObject* g = gameObject();
        if (!enabled || !g || !g->activeInHierarchy()) return false;
        // A destroy of an ancestor takes this box with it at the end of the frame.
        for (; g; g = g->parent())
            if (g->destroyRequested()) return false;
        return true;
    }

  private:
    friend class Physics2D;
    // The box's place in the trigger world's list; it fills the gap after the flags, so the box
    // stays one cache line.
    std::uint32_t physicsIndex_ = 0;
};

}  // namespace engine
