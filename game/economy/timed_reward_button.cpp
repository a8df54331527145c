/*
 * Turns a stored claim time into a badge and a countdown, and can open the reward's popup by
 * itself. CheckTime refreshes the fields while the button is shown; the automatic opening is a
 * routine started once, which waits its turn and asks for the claim state only at the end.
 */
#include "game/economy/timed_reward_button.h"

#include "game/core/data_manager.h"
#include "game/core/flow_ui.h"
#include "game/core/popup_manager.h"
#include "game/economy/claim_time.h"
#include "game/economy/menu_turns.h"

namespace game {

void TimedRewardButton::Start() {
    if (Shown()) CheckTime();
    Behaviour* host =
        PopupManager::Instance ? static_cast<Behaviour*>(PopupManager::Instance) : this;
    // Rule() is virtual and needs a live button, so it is read here; the routine keeps a copy and
    // a reference that can come back null.
    host->StartRoutine(AutoOpen(this, Rule()));
}

engine::Routine TimedRewardButton::AutoOpen(engine::ObjectRef<TimedRewardButton> self,
                                            AutoOpenRule rule) {
    const int level = DataManager::Instance ? DataManager::Instance->playerData.level : 0;
    // With level 8 and exactLevel, a player at 9 is turned away too; without it only 7 and below
    // are.
    if (rule.exactLevel ? level != rule.level : level < rule.level) co_return;
    co_await engine::WaitUntil(menuturns::WinCelebrated);
    co_await engine::Wait(rule.delay);
    if (rule.waitForNoPopup) co_await engine::WaitUntil(menuturns::NoPopupOpen);
    TimedRewardButton* button = self.Get();
    if (!button || !button->ClaimableNow() || menuturns::EffectOnScreen() ||
        !PopupManager::Instance)
        co_return;
    PopupManager::Instance->SpawnPopup(rule.popup);
    menuturns::SetEffectOnScreen(true);
    button->AutoOpened();
}

bool TimedRewardButton::ClaimableNow() {
    if (gameObject()->activeInHierarchy()) return canClaimed;
    // An inactive button gets no Update, so canClaimed may be out of date and the stored time is
    // asked instead.
    return ClaimTime::Check(key_).canClaim;
}

std::string TimedRewardButton::TimeLeftNow() {
    if (gameObject()->activeInHierarchy()) return strTime;
    const ClaimCheck check = ClaimTime::Check(key_);
    return check.canClaim ? std::string() : heading_ + check.timeLeft;
}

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
