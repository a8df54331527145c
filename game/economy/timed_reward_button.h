#pragma once
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/device/clock.h"
#include "engine/routine/routine.h"
#include "game/core/popup_type.h"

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

    // When the button's popup opens by itself, once per menu visit: from `level` on (or at
    // exactly that level), after a win's celebration, `delay` seconds and, when asked, no popup
    // open; then only if a claim is possible and no other automatic popup is on screen.
    struct AutoOpenRule {
        int level = 0;
        bool exactLevel = false;
        float delay = 0;
        bool waitForNoPopup = true;
        PopupType popup = PopupType::None;
    };
    virtual AutoOpenRule Rule() const = 0;
    // Logs the automatic opening.
    virtual void AutoOpened() {}

  private:
    // Runs on the scene's popup layer, since the menu hides the tab that holds the button after
    // a win while the automatic popups still take their turns.
    static engine::Routine AutoOpen(engine::ObjectRef<TimedRewardButton> self, AutoOpenRule rule);

    const char* key_;
    const char* heading_;
};

}  // namespace game
