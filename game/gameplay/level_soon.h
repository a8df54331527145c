#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The way on past the last level: home once the game has its menu, until then the last level
// played once more. It sits on its button, hidden until the level controller shows it.
class LevelSoon : public engine::Behaviour {
  public:
    engine::Text* txtWayOn = nullptr;  // the button's label
    engine::Image* icon = nullptr;     // beside the label: home, or replay
    int lastLevel = 0;
    bool isClick = false;

    // Shows the button, which replays `last` (the number of the last level there is).
    void Show(int last);
    void ButtonWayOn();

    // Whether the way on goes home rather than to the last level.
    static bool GoesHome();
};

}  // namespace game
