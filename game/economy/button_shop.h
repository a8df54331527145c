#pragma once
#include "engine/routine/routine.h"
#include "game/core/player_pref_manager.h"
#include "game/economy/timed_reward_button.h"

namespace game {

// The menu's shop button: keeps the time since the last free gold and opens the shop by itself
// once per menu visit from level 7, when free gold is waiting.
class ButtonShop : public TimedRewardButton {
  public:
    static constexpr int kAutoLevel = 7;
    static constexpr float kAutoDelay = 0.7f;

    static inline ButtonShop* Instance = nullptr;

    ButtonShop() : TimedRewardButton(PlayerPrefManager::TimeGoldClaim, "") {}

    void Awake() override;
    void OnDestroy() override;

    // Whether the free gold can be claimed now: the menu button's reading, or the stored time's
    // where there is no button (the shop opened in another scene).
    static bool CanClaim();
    // The countdown to the next free gold, by the same reading.
    static std::string TimeLeft();

    static void ResetStatics() { Instance = nullptr; }

  private:
    AutoOpenRule Rule() const override;
    void AutoOpened() override;
};

}  // namespace game
