#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "game/levels/level_data.h"

namespace engine {
class Text;
}

namespace game {

// On a level template's root: which file it came from and its stored solution, for the
// autoplay and the tests that play it.
class LevelInfo : public engine::Component {
  public:
    std::string file;
    std::string title;
    std::vector<LevelStroke> solution;
    std::size_t characterCount = 0;
};

// Stands in the list for a level whose file could not be used, so the numbering holds; when it
// is the level to play, the label says why instead.
class BrokenLevel : public engine::Behaviour {
  public:
    std::string message;
    engine::Text* label = nullptr;

    void OnEnable() override;
};

}  // namespace game
