#include "game/services/push_offline.h"

#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/device/clock.h"
#include "engine/settings/settings.h"
#include "game/boot.h"
#include "game/core/long_lived_service.h"
#include "game/core/player_pref_manager.h"

namespace game {

namespace {

constexpr const char* kLargeIcon = "app_icon";
constexpr std::int64_t kDay = 86400;

// Whether a reminder at hour 10, 13 or 19 starts today, by the launch hour. A launch in the 10
// o'clock hour starts all three tomorrow.
bool StartsToday(int launchHour, int targetHour) {
    if (launchHour <= 9) return true;
    if (launchHour == 10) return false;
    if (launchHour <= 12) return targetHour != 10;
    if (launchHour <= 18) return targetHour == 19;
    return false;
}

// The first fire time of a daily reminder at targetHour:00, seen from a launch at `now`.
engine::LocalDateTime FirstFireTime(const engine::LocalDateTime& now, int targetHour) {
    // Counted from the current minute: the launch's seconds carry into the fire time.
    std::int64_t offset =
        std::int64_t(targetHour - now.hour) * 3600 - std::int64_t(now.minute) * 60;
    if (!StartsToday(now.hour, targetHour)) offset += kDay;
    return now.AddSeconds(offset);
}

}  // namespace

PushOffline::PushOffline()
    : txtPushContent10h("Unlock more players, purchase stickers for a better experience! 💋💋💋"),
      txtPushContent13h("The beautiful island is waiting for you to build. Join the game now!😍😍😍"),
      txtPushContent19h(
          "The bull is about to be caught! The bus is waiting for you, and hungry children too! "
          "Join the game now!") {}

void PushOffline::Awake() {
    KeepFirstInstance(Instance, this);
}

void PushOffline::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void PushOffline::Start() {
    if (Instance != this) return;  // a copy on its way out
    sdk::LocalNotifications* notifications =
        HasGameServices() ? GameServices().notifications.get() : nullptr;
    if (notifications == nullptr) return;
    const engine::LocalDateTime now = engine::Runtime::Current().clock().Now();
    engine::Settings& store = engine::Runtime::Current().settings();
    // Only the day of the month is kept, so the same day of another month counts as today.
    if (store.GetInt(PlayerPrefManager::notificaiton) == now.day) {
        notifications->CancelAll();
        return;
    }
    store.SetInt(PlayerPrefManager::notificaiton, now.day);
    // The reminders repeat daily and outlive the app: yesterday's three are still pending, so
    // they go before today's are sent, or every new day would add three more.
    notifications->CancelAll();
    ScheduleReminders(now);
}

void PushOffline::ScheduleReminders(const engine::LocalDateTime& now) {
    sdk::LocalNotifications& notifications = *GameServices().notifications;
    const char* kDescription = "Generic notifications";
    notifications.RegisterChannel(
        {"makeup_id_10", "makeup10", sdk::Importance::High, kDescription});
    notifications.RegisterChannel({"makeup_id_8", "makeup", sdk::Importance::High, kDescription});
    notifications.RegisterChannel({"makeup_id_13", "makeup", sdk::Importance::High, kDescription});

    struct Reminder {
        int hour;
        const char* channel;
        const std::string& title;
        const std::string& text;
    };
    const Reminder reminders[] = {
        {10, "makeup_id_10", txtPushTitle10h, txtPushContent10h},
        {19, "makeup_id_8", txtPushTitle19h, txtPushContent19h},
        {13, "makeup_id_13", txtPushTitle13h, txtPushContent13h},
    };
    for (const Reminder& reminder : reminders) {
        sdk::Notification notification;
        notification.title = reminder.title;
        notification.text = reminder.text;
        notification.largeIcon = kLargeIcon;
        notification.fireTime = FirstFireTime(now, reminder.hour);
        notification.repeatIntervalSeconds = kDay;
        notifications.Send(notification, reminder.channel);
    }
}

}  // namespace game
