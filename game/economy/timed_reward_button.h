#pragma once
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/device/clock.h"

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

    void Update() override;

    void CheckTime();
    // False while the button's FlowUI hides it for being below its level.
    bool Shown() const;

  protected:
    TimedRewardButton(const char* key, const char* heading) : key_(key), heading_(heading) {}

  private:
    const char* key_;
    const char* heading_;
};

}  // namespace game
