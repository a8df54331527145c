#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"
#include "game/economy/reward_item.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The reward streak: three steps of gold, each for a rewarded advert. After the third the row
// waits until 24 hours have passed since the last step; every step restarts that window.
class PopupRewardStreal : public engine::Behaviour {
  public:
    static constexpr int kSteps = 3;
    static constexpr float kStepSeconds = 1.5f;

    std::vector<ItemDaily> listDailyReward;  // three steps, step 1 first
    engine::Button* btnClaimVideo = nullptr;
    engine::Text* txtTime = nullptr;
    bool notClick = false;  // a step's animation runs; closing waits for it

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void ClaimRewardX2();
    // Takes the next step without an advert.
    void ClaimReward();
    void ExitDialog();

    void UpdateTime();
    void UpdateItemCur();

  private:
    void ClaimRwdsClick(int m);
    engine::Routine StepAnimation(int i, int m);
    bool CanStep() const;
};

}  // namespace game
