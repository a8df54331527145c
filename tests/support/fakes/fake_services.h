#pragma once
#include "sdk/services.h"
#include "tests/support/fakes/fake_ads.h"
#include "tests/support/fakes/fake_analytics.h"
#include "tests/support/fakes/fake_attribution.h"
#include "tests/support/fakes/fake_consent.h"
#include "tests/support/fakes/fake_notifications.h"
#include "tests/support/fakes/fake_push.h"
#include "tests/support/fakes/fake_remote_config.h"

namespace testsupport {

// A bundle of fakes, and the fakes themselves for the test to script and read. The pointers
// stay valid while `services` lives, moves included.
struct FakeServices {
    sdk::Services services;
    FakeAnalytics* analytics = nullptr;
    FakeRemoteConfig* remoteConfig = nullptr;
    FakePush* push = nullptr;
    FakeNotifications* notifications = nullptr;
    FakeAds* ads = nullptr;
    FakeConsent* consent = nullptr;
    FakeAttribution* attribution = nullptr;
};

FakeServices MakeFakeServices();

}  // namespace testsupport
