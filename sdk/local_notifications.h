#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/device/clock.h"

namespace sdk {

enum class Importance { None, Min, Low, Default, High };

// "none", "min", "low", "default", "high".
std::string_view ImportanceName(Importance importance);

struct Channel {
    std::string id;
    std::string name;
    Importance importance = Importance::Default;
    std::string description;
};

struct Notification {
    std::string title;
    std::string text;       // sent as it stands, emoji included
    std::string largeIcon;  // resource name of the large icon
    engine::LocalDateTime fireTime;
    std::int64_t repeatIntervalSeconds = 0;  // 0: fires once
};

// Local notifications scheduled on the device. They belong to the platform and outlive the app;
// the service answers nothing that the game looks at.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    // Registering an id again replaces its name, importance and description.
    virtual void RegisterChannel(const Channel& channel) = 0;
    virtual void Send(const Notification& notification, const std::string& channelId) = 0;
    // Cancels every pending notification of the app.
    virtual void CancelAll() = 0;
};

}  // namespace sdk
