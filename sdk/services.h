#pragma once
#include <memory>

#include "sdk/ads.h"
#include "sdk/analytics.h"
#include "sdk/attribution.h"
#include "sdk/callback_queue.h"
#include "sdk/consent.h"
#include "sdk/local_notifications.h"
#include "sdk/push.h"
#include "sdk/remote_config.h"

namespace sdk {

// One implementation of each outside service, made by the front end or the test harness and
// handed to the game once, at boot. The services share the queue, so the frame loop delivers
// all their answers with one Pump per frame.
struct Services {
    std::shared_ptr<CallbackQueue> queue = std::make_shared<CallbackQueue>();
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<RemoteConfig> remoteConfig;
    std::unique_ptr<Push> push;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<Ads> ads;
    std::unique_ptr<Consent> consent;
    std::unique_ptr<Attribution> attribution;
    AdsDeployment adsDeployment;

    // Delivers the callbacks due this frame; once per frame, on the main thread.
    void Pump() {
        if (queue) queue->Pump();
    }
};

}  // namespace sdk
