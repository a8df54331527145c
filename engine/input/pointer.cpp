/*
 * Derives press and release edges by comparing each fed state with held_ before overwriting it.
 */
#include "engine/input/pointer.h"

namespace engine {

void Input::Feed(const PointerState& s) {
    pressed_ = s.held && !held_;
    released_ = !s.held && held_;
    held_ = s.held;
    position_ = s.position;
}

void Input::Reset() {
    held_ = pressed_ = released_ = false;
    position_ = {};
}

}  // namespace engine
