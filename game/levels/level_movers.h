#pragma once
// The moving things of a level as its file describes them: monsters on routes, platforms that
// drive once, the bus, and scenery that moves by itself.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/motion/waypoint_path.h"
#include "game/levels/level_box.h"

namespace game {

struct LevelMonster {
    std::string sprite = "monster_bull";
    std::vector<engine::Vec2> route;  // it stands on the first point until the walk starts
    float speed = 1;                  // units a second once the characters walk
    engine::PathLoop loop = engine::PathLoop::PingPong;
    float scale = 1;
    std::optional<LevelBox> box;  // the art's suggestion when absent
};

struct LevelPlatform {
    std::string sprite = "car";
    engine::Vec2 position{};
    engine::Vec2 to{};
    float time = 2;  // seconds its drive takes
    float scale = 1;
    std::optional<LevelBox> box;
};

struct LevelBus {
    engine::Vec2 position{};  // where it drives in from
    engine::Vec2 stop{};
    std::optional<float> leaveY;  // the stop's y when absent
    float time = 1.5f;            // each drive
    float dirStart = 1;           // 1 faces left (and leaves left), -1 right
};

enum class DecorationMotion { Rotate, Loop, Slide };

struct LevelDecoration {
    std::string sprite;
    engine::Vec2 position{};
    DecorationMotion motion = DecorationMotion::Rotate;
    engine::Vec2 to{};  // the far end of a loop or a slide
    float time = 1.5f;  // a slide's
    float scale = 1;
    int sorting = -10;
    bool flipX = false;
};

}  // namespace game
