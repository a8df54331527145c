#include "game/economy/timed_reward_button.h"

#include "game/core/flow_ui.h"
#include "game/economy/claim_time.h"

namespace game {

void TimedRewardButton::Update() {
    if (Shown()) CheckTime();
}

bool TimedRewardButton::Shown() const {
    const auto* flow = gameObject()->GetComponent<FlowUI>();
    return !flow || !flow->notShow;
}

void TimedRewardButton::CheckTime() {
    const ClaimCheck check = ClaimTime::Check(key_);
    lastClaimed = check.lastClaimed;
    canClaimed = check.canClaim;
    if (check.canClaim) {
        strTime.clear();
        // Never claimed: the badge keeps the state the button was made with.
        if (notif && lastClaimed) notif->SetActive(true);
        return;
    }
    strTime = std::string(heading_) + check.timeLeft;
    if (notif) notif->SetActive(false);
}

}  // namespace game
