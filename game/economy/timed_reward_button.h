#pragma once
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/device/clock.h"
#include "engine/routine/routine.h"

namespace game {

// What the menu's daily reward, reward streak and shop buttons share: the time kept since the
// last claim under the reward's key, a badge while a claim is possible, and the countdown text.
// The check runs when the button starts and every frame while its FlowUI shows it.
class TimedRewardButton : public engine::Behaviour {
  public:
    engine::GameObject* notif = nullptr;  // the badge
    bool canClaimed = false;
    std::string strTime;  // the time left, with the button's heading; empty while claimable
    std::optional<engine::LocalDateTime> lastClaimed;

    void Start() override;
    void Update() override;

    void CheckTime();
    // Whether a claim is possible now, and the countdown: the button's reading while it is on
    // screen, else the stored time's.
    bool ClaimableNow();
    std::string TimeLeftNow();
    // False while the button's FlowUI hides it for being below its level.
    bool Shown() const;

  protected:
    TimedRewardButton(const char* key, const char* heading) : key_(key), heading_(heading) {}

    // The automatic opening of the button's popup, once per menu visit. It runs on the scene's
    // popup layer, since the menu hides the tab that holds the button after a win, while the
    // automatic popups still take their turns.
    virtual engine::Routine AutoOpen() = 0;

  private:
    const char* key_;
    const char* heading_;
};

}  // namespace game
