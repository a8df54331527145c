#pragma once
#include <string>
#include <vector>

#include "sdk/local_notifications.h"

namespace testsupport {

struct SentNotification {
    sdk::Notification notification;
    std::string channelId;
};

class FakeNotifications final : public sdk::LocalNotifications {
  public:
    std::vector<sdk::Channel> channels;     // in registration order, repeats included
    std::vector<SentNotification> sent;     // every Send, never cleared by CancelAll
    std::vector<SentNotification> pending;  // what a CancelAll has not removed
    int cancelAllCount = 0;

    void RegisterChannel(const sdk::Channel& channel) override { channels.push_back(channel); }
    void Send(const sdk::Notification& notification, const std::string& channelId) override {
        sent.push_back({notification, channelId});
        pending.push_back({notification, channelId});
    }
    void CancelAll() override {
        ++cancelAllCount;
        pending.clear();
    }
};

}  // namespace testsupport
