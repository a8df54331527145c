/*
 * Builds the fake outside services for a test. Each fake is owned by its slot in sdk::Services,
 * while a raw pointer of its concrete type is kept beside it for scripting.
 */
#include "tests/support/fakes/fake_services.h"

namespace testsupport {

namespace {

template <typename Fake, typename Slot, typename... Args>
Fake* Put(std::unique_ptr<Slot>& slot, Args&&... args) {
    auto fake = std::make_unique<Fake>(std::forward<Args>(args)...);
    // Taken before the move below, which leaves `fake` null.
    Fake* raw = fake.get();
    slot = std::move(fake);
    return raw;
}

}  // namespace

FakeServices MakeFakeServices() {
    FakeServices fakes;
    sdk::Services& s = fakes.services;
    fakes.analytics = Put<FakeAnalytics>(s.analytics);
    fakes.remoteConfig = Put<FakeRemoteConfig>(s.remoteConfig, s.queue);
    fakes.push = Put<FakePush>(s.push, s.queue);
    fakes.notifications = Put<FakeNotifications>(s.notifications);
    fakes.ads = Put<FakeAds>(s.ads, s.queue);
    fakes.consent = Put<FakeConsent>(s.consent, s.queue);
    fakes.attribution = Put<FakeAttribution>(s.attribution);
    return fakes;
}

}  // namespace testsupport
