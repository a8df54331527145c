#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"
#include "game/economy/reward_item.h"

namespace engine {
class Text;
}

namespace game {

// The seven-day calendar of gold: once a day the next day's gold, or twice that for a rewarded
// advert; some days also give the next unowned skin.
class PopupDailyReward : public engine::Behaviour {
  public:
    static constexpr float kNormalButtonDelay = 1.5f;
    static constexpr const char* kWaitHeading = "Next Reward in\n";

    std::vector<ItemDaily> listDailyReward;  // seven days, day 1 first
    engine::GameObject* btnClaimVideo = nullptr;
    engine::GameObject* btnClaimNormal = nullptr;
    engine::GameObject* btnX = nullptr;
    engine::Text* txtTime = nullptr;
    bool notClaim = false;
    bool notClick = false;  // a claim animation runs; closing waits for it

    void OnEnable() override;
    void Update() override;

    void ClaimReward();
    void ClaimRewardX2();
    void ExitDialog();

    void UpdateTime();
    void UpdateItemCur();

  private:
    void ClaimRwdsClick(int m);
    engine::Routine ClaimAnimation(int day);
    engine::Routine ShowNormalClaim();
    const ItemDaily* Day(int index) const;
};

}  // namespace game
