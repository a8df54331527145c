#pragma once
// The menu's authored content, content/menu/menu.json: the hard levels and, for each chapter
// of the map, its picture and background colour.
//
//   {"levelhard": [5, 9, ...],
//    "chapters": [{"picture": "chapter_map0", "color": "#9BE07A"}, ...]}
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace game {

// "ChapterBuilding" reaches 3, so the map needs a picture for each of chapters 0 to 3.
inline constexpr int kMinMapChapters = 4;

struct MenuChapterLook {
    std::string picture;  // an interface sprite of the art manifest
    engine::Color color;  // the map's background while this chapter is shown
};

struct MenuContent {
    std::vector<int> levelhard;
    std::vector<MenuChapterLook> chapters;
};

// Null, with "<file>: <where>: <what>" in *error, when the text is not a usable menu. Pictures
// are checked against the sprites the art manifest names, when `knownSprite` is given.
std::optional<MenuContent> ParseMenuContent(const std::string& text, const std::string& file,
                                            std::string* error,
                                            bool (*knownSprite)(const std::string&) = nullptr);

// <content dir>/menu/menu.json
std::string MenuContentPath();
// Reads the menu of the content folder in use for the menu scene; false, with the message in
// *error, when it cannot be used.
bool LoadMenuContent(std::string* error);
// What LoadMenuContent read (empty before).
const MenuContent& CurrentMenuContent();

}  // namespace game
