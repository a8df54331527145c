#pragma once
#include <optional>
#include <string>

#include "game/levels/level_data.h"

namespace game {

// Reads the text of a level file (the format is content/levels/README.md). Null when the text
// is not a usable level, with one line in *error naming the file, the object and the field:
// "LEVEL: content/levels/level_03.json: characters[1].goalChoose: unknown kind 'Grl'".
// `file` is the name the messages use.
std::optional<LevelData> ParseLevel(const std::string& text, const std::string& file,
                                    std::string* error);

// The text of a level file on disk, read as every outside file is; null with one line in *error
// naming it (`file`) when it cannot be read.
std::optional<std::string> ReadLevelText(const std::string& path, const std::string& file,
                                         std::string* error);

// The same for a file on disk; `file` names it in messages.
std::optional<LevelData> ReadLevelFile(const std::string& path, const std::string& file,
                                       std::string* error);

}  // namespace game
