#pragma once
// The menu's authored content, content/menu/menu.json: the hard levels, for each chapter of
// the map its picture and background colour, and the plane that crosses the sky.
//
//   {"levelhard": [5, 9, ...],
//    "chapters": [{"picture": "chapter_map0", "color": "#9BE07A"}, ...],
//    "airplane": {"sprite": "airplane", "from": [3.7, 3.45], "to": [-3.7, 3.45], "seconds": 5}}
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

// The plane over the menu, in world units: it waits at `from` (off screen) and crosses to
// `to` in `seconds`.
struct MenuAirplane {
    std::string sprite;  // a world sprite of the art manifest
    engine::Vec2 from;
    engine::Vec2 to;
    float seconds = 0.5f;
};

struct MenuContent {
    std::vector<int> levelhard;
    std::vector<MenuChapterLook> chapters;
    std::optional<MenuAirplane> airplane;  // none: the menu's sky stays empty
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
