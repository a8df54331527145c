#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/levels/level_list.h"

namespace engine {
class Text;
}

namespace game {

// The folder the level files are read from: the content folder's levels/ unless set (tests and
// authors point it at other levels).
const std::string& LevelsDir();
void SetLevelsDir(std::string dir);
void ResetLevelsDir();

// The number of the last level the authored chapters hold; 0, with the reason in *error, when
// the chapter list cannot be read.
int LastLevelNumber(std::string* error);

// "level_<n>.json" files of a folder by level number, from 1 to the highest found; a number
// without a file has an empty path. Numbers past `lastLevel` (the last level of the chapters), 0
// or too big to count are not levels: their file names go to *outside, in name order.
std::vector<std::string> LevelFiles(const std::string& dir, int lastLevel,
                                    std::vector<std::string>* outside = nullptr);

struct LevelTemplates {
    LevelList levels;                 // level n at n - 1
    std::vector<std::string> errors;  // one line per file found unusable while building
};

// The level templates of LevelsDir() under `parent`, inactive. Level `playNow` (from 1; 0 for
// none) is read and built now; each other level is read and built the first time the list is
// asked for it. A missing or bad file is logged (when its level is built) and leaves a
// BrokenLevel in its place, which puts its message on `errorLabel` when played. A file numbered
// past the chapters' last level is logged now and never read.
LevelTemplates BuildLevelTemplates(engine::GameObject* parent, engine::Text* errorLabel,
                                   int playNow);

}  // namespace game
