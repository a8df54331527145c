#pragma once
// The buildings' authored content, content/home/buildings.json: for each chapter that has
// buildings, its five items with their costs, pictures, place in the chapter picture and the
// chooser's layout, and the short texts of the menu tutorial's hints.
//
//   {"levelLock": 3,
//    "chapters": [{"items": [{"itemId": 0, "goldPrices": [50, 100],
//                              "placeholder": "building_placeholder",
//                              "variants": ["building_c0_i0_v0", "building_c0_i0_v1"],
//                              "at": [-400, 330], "size": [360, 360],
//                              "positionItem": [[-210, 60], [210, 60]], "positionItemX": [0],
//                              "sizeItem": [[300, 300], [300, 300]]}, ...]}, ...],
//    "hints": {"tutItemBuild": "Tap the house to start building!", ...}}
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace game {

inline constexpr int kBuildingItems = 5;
inline constexpr int kBuildingVariants = 2;

// One building item as the chooser and the map show it.
struct ItemChild {
    int itemId = 0;
    std::vector<int> goldPrices;             // variant 0, then variant 1
    std::vector<std::string> imgs;           // the chooser's picture of each variant
    std::vector<engine::Vec3> positionItem;  // slot k's anchored position with both shown
    std::vector<float> positionItemX;        // [0]: x of a picture shown alone
    std::vector<engine::Vec2> sizeItem;      // slot k's size
    // Where the building stands in its chapter picture, its size, and its unbuilt look.
    std::string placeholder;
    engine::Vec2 at;
    engine::Vec2 size;
};

struct BuildingContent {
    int levelLock = 3;
    std::vector<std::vector<ItemChild>> chapters;  // by chapter index, items in item-id order
    std::map<std::string, std::string> hints;      // tutorial overlay name -> its text
};

// Null, with "<file>: <where>: <what>" in *error, when the text is not usable. Sprites are
// checked against the art manifest when `knownSprite` is given.
std::optional<BuildingContent> ParseBuildingContent(
    const std::string& text, const std::string& file, std::string* error,
    bool (*knownSprite)(const std::string&) = nullptr);

// <content dir>/home/buildings.json
std::string BuildingContentPath();
bool LoadBuildingContent(std::string* error);
const BuildingContent& CurrentBuildingContent();
// For tests: content set directly.
void SetBuildingContent(BuildingContent content);

}  // namespace game
