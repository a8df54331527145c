#pragma once
// A level as its file describes it, before any object is built. Positions are world units of
// the gameplay camera (y up); every box is relative to its object's position.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "game/core/player_type.h"
#include "game/gameplay/play_area.h"
#include "game/levels/level_box.h"
#include "game/levels/level_movers.h"

namespace game {

struct LevelCharacter {
    PlayerType playerType = PlayerType::Girl;
    PlayerType goalChoose = PlayerType::Girl;
    engine::Vec2 position{};  // the body's feet
    bool isOneWay = true;
    bool canCollect = false;
    int numCollect = 1;
    float dirStart = 1;  // 1 faces left, -1 right
    LevelBox touchArea{{0, 0.45f}, {0.8f, 1.0f}};
    std::optional<engine::Vec2> initPos;  // where a path starts; the feet when absent
    std::vector<engine::Vec2> lineTut;    // the guide drawing, shown until the user draws
    // Carried items by name, shown as pick-ups of those names are collected (from the fourth
    // chapter on; before it the first shows for any); the kind's own item when empty.
    std::vector<std::string> items;
    int saucer = 0;  // in a saucer level, the saucer it throws to
};

// How a goal looks and what its character does there.
enum class GoalLook { House, Toilet, Fire };

struct LevelGoal {
    GoalLook look = GoalLook::House;
    PlayerType kind = PlayerType::Girl;
    engine::Vec2 position{};
    std::optional<LevelBox> box;        // the art's suggested box when absent
    std::optional<engine::Vec2> stand;  // the art's standing spot when absent
    std::optional<engine::Vec2> spot;   // a fire's: where its character puts it out from
};

struct LevelPickup {
    std::string tag;   // "Cake", "Book" or "Ball"
    std::string name;  // the object's name, which carried items are matched by; the tag by default
    std::string sprite;  // the tag's own picture when empty
    engine::Vec2 position{};
    std::optional<LevelBox> box;
};

struct LevelHazard {
    std::string sprite = "hazard_spikes";
    engine::Vec2 position{};
    float scale = 1;
    std::optional<LevelBox> box;
};

struct LevelRoad {
    engine::Vec2 position{};
    float length = 5.6f;
    float width = 1;
    bool vertical = false;
};

struct LevelGate {
    PlayerType kind = PlayerType::Girl;  // who opens it, by stepping on the switch
    engine::Vec2 switchPosition{};
    engine::Vec2 barrierPosition{};
    bool vertical = false;
};

struct LevelScenery {
    std::string sprite;
    engine::Vec2 position{};
    float scale = 1;
    int sorting = -10;
    bool flipX = false;
};

// How a level's characters end their walk: at their goal, by throwing their item up to a
// flying saucer, in delayed groups that share goals, by throwing it into a toilet, or by putting
// out a fire.
enum class LevelVariant { Plain, Saucer, Groups, Toilet, Fire };

struct LevelSaucer {
    engine::Vec2 position{};
    std::optional<engine::Vec2> stand;  // where its characters throw from; below it when absent
    float time = 12;                    // seconds of its countdown
};

// Characters that walk `timeMove` seconds late; one accepted path among them readies them all.
struct LevelGroup {
    float timeMove = 0;
    std::vector<int> characters;
};

// One stroke of the stored solution: the finger's points for one character.
struct LevelStroke {
    int character = 0;
    std::vector<engine::Vec2> points;
};

struct LevelData {
    std::string file;  // as messages name it
    std::string title;
    std::vector<LevelCharacter> characters;
    std::vector<LevelGoal> goals;
    std::vector<LevelPickup> pickups;
    std::vector<LevelHazard> hazards;
    std::vector<LevelRoad> roads;
    std::vector<LevelGate> gates;
    std::vector<LevelScenery> scenery;
    std::vector<LevelMonster> monsters;
    std::vector<LevelPlatform> platforms;
    std::optional<LevelBus> bus;
    std::vector<LevelDecoration> decorations;
    std::vector<LevelStroke> solution;  // in the order the strokes are drawn
    // A special tutorial level: it opens on the camera introduction (LevelSpecial), which holds
    // its one character and the saucers' countdown until the whole view shows.
    bool special = false;
    // Given by the file, else by the level's chapter when the level is built.
    std::optional<LevelVariant> variant;
    std::vector<LevelSaucer> saucers;
    std::vector<LevelGroup> groups;
};

}  // namespace game
