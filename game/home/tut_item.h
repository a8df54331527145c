#pragma once
#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// The hint animation on a tutorial overlay, played when the overlay first starts: type 1 shows
// an intro text first, then the character and the pointing hand; type 2 fades the dimming in and
// brings the hand and the character.
class TutItem : public engine::Behaviour {
  public:
    engine::GameObject* txtIntro = nullptr;
    engine::GameObject* mc = nullptr;
    engine::GameObject* hand = nullptr;  // its first child shows once the hand has grown
    engine::CanvasGroup* bg = nullptr;
    int type = 2;

    void Start() override;

  private:
    engine::Routine Type1();
    engine::Routine Type2();
    void GrowHand(engine::Vec3 settled);
    void GrowMc();
};

}  // namespace game
