#pragma once
#include "engine/core/behaviour.h"

namespace game {

// The lose popup: replay the level, or skip it (free the first time ever, later for a rewarded
// advert; a skip of the newest level counts it as passed, with no gold).
class PopupLose : public engine::Behaviour {
  public:
    static constexpr float kNextDelay = 2.7f;
    static constexpr float kHomeDelay = 1.7f;
    static constexpr float kEntranceSeconds = 0.5f;

    engine::GameObject* btnNext = nullptr;
    engine::GameObject* btnHome = nullptr;  // its second child shows while the skip costs an advert
    engine::GameObject* animChap1 = nullptr;
    engine::GameObject* animChap3 = nullptr;
    engine::GameObject* animChap4 = nullptr;
    engine::GameObject* animChap5 = nullptr;
    engine::GameObject* animChap6 = nullptr;
    bool isClick = false;

    void OnEnable() override;
    void Start() override;

    void ButtonSkip();
    void ButtonReplay();

  private:
    // Past the level (the newest one only) and into the next gameplay scene.
    void SkipStep();
};

}  // namespace game
