#pragma once
#include "engine/routine/routine.h"
#include "game/core/player_pref_manager.h"
#include "game/economy/timed_reward_button.h"

namespace game {

// The menu's daily reward button: keeps the time since the last claim and opens the calendar by
// itself once per menu visit from level 6, when a day can be claimed.
class ButtonDailyReward : public TimedRewardButton {
  public:
    static constexpr int kAutoLevel = 6;
    static constexpr float kAutoDelay = 0.6f;

    static inline ButtonDailyReward* Instance = nullptr;

    ButtonDailyReward() : TimedRewardButton(PlayerPrefManager::TimeDailyReward, "") {}

    void Awake() override;
    void OnDestroy() override;

    // Whether a day can be claimed now: the menu button's reading, or the stored time's where
    // there is no button.
    static bool CanClaim();

    static void ResetStatics() { Instance = nullptr; }

  private:
    AutoOpenRule Rule() const override;
    void AutoOpened() override;
};

}  // namespace game
