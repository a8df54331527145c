#pragma once
// Small building blocks shared by the piece popups, the board and the map's bars.
#include <string>

#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace game::piecelook {

inline constexpr const char* kOutline = "#2E2A3B";
inline constexpr const char* kGold = "#FFC93C";
inline constexpr const char* kGreen = "#36C46A";
inline constexpr const char* kGrey = "#B8B8C8";
inline constexpr const char* kPanel = "#FFF7E8";

// A plain coloured rectangle.
engine::Image* AddBlock(engine::GameObject* parent, const std::string& name, engine::Vec2 at,
                        engine::Vec2 size, const char* colour);
// A horizontal progress bar: a dark track and a fill, the fill returned.
engine::Image* AddProgress(engine::GameObject* parent, const std::string& name, engine::Vec2 at,
                           engine::Vec2 size, const char* colour);
// A burst of `sprite` particles that waits to be played, on an inactive object.
engine::GameObject* AddBurst(engine::GameObject* parent, const std::string& name, engine::Vec2 at,
                             const char* sprite, int count, float size);
// A round close button at `at`.
engine::GameObject* AddCloseButton(engine::GameObject* parent, engine::Vec2 at);

}  // namespace game::piecelook
