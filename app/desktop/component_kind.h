#pragma once
// What the renderer reads of a component, by its class: worked out once per class, so that the
// frame's walks read a component's type record rather than climbing its class's chain of bases
// or trying casts.
#include <array>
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

  private:
    // A slot a class's record falls in, so that most are found at the first look.
    static std::size_t SlotOf(const engine::ComponentType* type) {
        return std::size_t((reinterpret_cast<std::uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >>
                           58);
    }
    std::array<std::pair<const engine::ComponentType*, DrawnKind>, 64> slots_{};
    std::vector<std::pair<const engine::ComponentType*, DrawnKind>> known_;
};

}  // namespace app::desktop
