#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

namespace game {

// Tells how many stars the current chapter still needs before the next one opens.
class PopupOutOfStars : public engine::Behaviour {
  public:
    engine::Text* txtStars = nullptr;

    void OnEnable() override;
    // Its close button.
    void ExitDialog();

    // The stars still missing in the current chapter: its target less the stars it has.
    static int MissingStars();
    static std::string MissingText(int stars);
};

}  // namespace game
