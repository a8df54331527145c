#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/device/clock.h"

namespace game {

// Three daily reminders at 10:00, 13:00 and 19:00 local time. The first launch of a calendar day
// cancels whatever is pending and schedules them; a later launch the same day cancels them all.
// Long-lived: the first instance survives scene loads, a later copy destroys its own object.
class PushOffline : public engine::Behaviour {
  public:
    static inline PushOffline* Instance = nullptr;

    std::string txtPushTitle10h = "Quillory";
    std::string txtPushTitle13h = "Quillory";
    std::string txtPushTitle19h = "Quillory";
    std::string txtPushContent10h;
    std::string txtPushContent13h;
    std::string txtPushContent19h;

    PushOffline();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ResetStatics() { Instance = nullptr; }

  private:
    void ScheduleReminders(const engine::LocalDateTime& now);
};

}  // namespace game
