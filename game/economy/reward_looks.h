#pragma once
// Small pieces the reward and cosmetic templates share, in the shared popup look.
#include <string>

#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {
class Image;
}

namespace game::rewardlook {

// A picture that takes no taps, tinted with `color` (a hex text) when one is given.
engine::Image* Tinted(engine::GameObject* parent, const std::string& name, const char* sprite,
                      engine::Vec2 at, engine::Vec2 size, const char* color);
// The round close button at the panel's top right; its Button has no listener yet.
engine::GameObject* AddCloseButton(engine::GameObject* panel, engine::Vec2 panelSize);

}  // namespace game::rewardlook
