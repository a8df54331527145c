#pragma once
// What the renderer reads of a component, by its class: worked out once per class, so that the
// frame's walks read a component's type record rather than climbing its class's chain of bases
// or trying casts.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class Component;
struct ComponentType;
}  // namespace engine

namespace app::desktop {

// The first of these a component is, in this order (so an Image is taken as one before a
// Graphic).
enum class DrawnKind : std::uint8_t {
    Other,
    Sprite,
    Line,
    Skeleton,
    Particles,
    Image,
    Text,
    Graphic,
    Rect,
    Canvas,
    Group,
    Scroll,
    Camera
};

// The kind of a component, found the slow way.
DrawnKind KindOfComponent(const engine::Component* component);

class ComponentKinds {
  public:
    // Found once per class; one made outside AddComponent is asked the slow way, each time.
    DrawnKind Of(const engine::Component* component);
    // Asks ahead for what Of reads, before a walk.
    void Prefetch() const {
        for (std::size_t i = 0; i < types_.size(); i += 8) __builtin_prefetch(&types_[i]);
        __builtin_prefetch(kinds_.data());
    }

    // The kind of the `place`th component a walk meets (counted by the caller from 0 at the
    // start of each walk): a walk that meets the same classes in the same order as the last one
    // reads one record in place for each instead of looking its class up.
    DrawnKind AtPlace(std::size_t place, const engine::Component* component);
    // After a walk that met `places` components: forgets the places past them.
    void EndWalk(std::size_t places) {
        if (places < byPlace_.size()) byPlace_.resize(places);
    }

  private:
    std::vector<std::pair<const engine::ComponentType*, DrawnKind>> byPlace_;
    // The classes met so far and their kinds, side by side: a walk meets a few dozen classes
    // with its caches cold, and a short array of pointers is a few lines to read.
    std::vector<const engine::ComponentType*> types_;
    std::vector<DrawnKind> kinds_;
};

}  // namespace app::desktop
