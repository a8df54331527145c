#pragma once
#include "engine/routine/routine.h"
#include "game/core/player_pref_manager.h"
#include "game/economy/timed_reward_button.h"

namespace game {

// The menu's reward streak button: keeps the 24-hour window since the last step and opens the
// streak by itself once, at level 8.
class ButtonRewardStreal : public TimedRewardButton {
  public:
    static constexpr int kAutoLevel = 8;
    static constexpr float kAutoDelay = 0.5f;
    static constexpr const char* kHeading = "Reset in ";

    static inline ButtonRewardStreal* Instance = nullptr;

    ButtonRewardStreal() : TimedRewardButton(PlayerPrefManager::TimeRewardStreal, kHeading) {}

    void Awake() override;
    void OnDestroy() override;

    // The button: opens the streak.
    void ShowPopup();

    // The window has passed (or no step was ever taken), by the button's reading or, with no
    // button, the stored time's; and the countdown text by the same reading.
    static bool CanClaim();
    static std::string TimeLeft();

    static void ResetStatics() { Instance = nullptr; }

  private:
    AutoOpenRule Rule() const override;
    void AutoOpened() override;
};

}  // namespace game
