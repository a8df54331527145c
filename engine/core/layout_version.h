#pragma once
#include <cstdint>

namespace engine {

class GameObject;

// A count of the changes that can alter a UI rect: a re-parenting, a component added or removed,
// an object destroyed, a rect's anchors, pivot or size, the screen size. A cached rect keeps the
// count it was computed at and is recomputed once the count has moved on.
class LayoutVersion {
  public:
    static std::uint64_t Current() { return value_; }
    static void Bump() { ++value_; }

  private:
    static inline std::uint64_t value_ = 1;
};

// What the interface layer hears of changes to the object tree, to mark the canvases whose layout
// they touch: `changed` is the object made, (de)activated, re-parented (called at its old place
// and again at its new one), given or stripped of a component, or the parent of an object
// destroyed; `subtree` says whether what lies below it is concerned too.
using TreeListener = void (*)(GameObject* changed, bool subtree);

}  // namespace engine
