#pragma once
#include <string>

#include "engine/core/object.h"
#include "game/levels/art_manifest.h"
#include "game/levels/level_data.h"

namespace game {

// Builds a level's template under `parent`: an inactive object tree with the characters (tag
// "Player", a body tagged "PlayerHit" with its animation, touch area, start marker, line and
// guide drawing), goals tagged by kind with their standing spot, pick-ups, deadly objects,
// roads, gates and scenery, and a LevelInfo with the stored solution on the root. Null, with
// "LEVEL: <file>: <where>: <what>" in *error, when the art lacks a sprite or a box the level
// needs; nothing is built then.
engine::GameObject* BuildLevelTemplate(const LevelData& level, const ArtManifest& art,
                                       engine::GameObject* parent, const std::string& name,
                                       std::string* error);

// The art the level uses, by name: the goal, carried item and pick-up sprites of each kind.
std::string GoalSprite(PlayerType kind);
std::string PickupSprite(const std::string& tag);
// A pick-up's own picture, else its tag's.
std::string PickupLook(const LevelPickup& pickup);
// The pick-up a kind collects ("Cake" for the Girl); empty for a kind that collects none.
std::string PickupTagOf(PlayerType kind);

}  // namespace game
