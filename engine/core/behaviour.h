#pragma once
#include "engine/core/object.h"
#include "engine/input/pointer.h"

namespace engine {

class BoxCollider2D;
class Routine;

// A scripted component. The engine calls, for each behaviour: Awake once when its object is first
// active; OnEnable each time it becomes active and enabled; Start once before its first Update;
// Update every frame; OnDisable each time it stops being active and enabled; OnDestroy once.
class Behaviour : public Component {
    ENGINE_COMPONENT(Behaviour, Component)
  public:
    // Names the class whose Update does nothing, so the frame can pass by behaviours that keep it
    // (component_type.h).
    using EmptyUpdateOwner = Behaviour;
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Active and enabled, with OnEnable delivered.
    bool isActiveAndEnabled() const { return live_; }

    // Runs the routine at once up to its first wait; it ends when this object is deactivated or
    // destroyed. Returns an id for StopRoutine (0 when the object is inactive).
    std::uint64_t StartRoutine(Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnTriggerEnter2D(BoxCollider2D* other) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Its press handler side, when the class it was added as implements PointerDownHandler;
    // null otherwise.
    PointerDownHandler* pointerDownHandler() const {
        auto* of = componentType()->pointerDownHandler;
        return of ? of(const_cast<Behaviour*>(this)) : nullptr;
    }

  private:
    friend class World;
    // A behaviour is walked every frame, so its own fields are kept to one cache line with
    // those of Component and a few of its subclass's.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool pendingBuild_ = false;
    bool destroyed_ = false;
    bool inStartQueue_ = false;
    std::uint32_t updateIndex_ = 0;  // where it sits in the world's update list
};

// Behaviours that want the press of the primary pointer on their object (a UI raycast target or,
// failing that, a trigger box under the pointer) implement this.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

}  // namespace engine
