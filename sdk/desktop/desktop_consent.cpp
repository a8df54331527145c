#include "sdk/desktop/desktop_consent.h"

namespace sdk::desktop {

DesktopConsent::DesktopConsent(std::function<bool()> networkReachable,
                               std::shared_ptr<CallbackQueue> queue)
    : networkReachable_(std::move(networkReachable)), queue_(std::move(queue)) {}

DesktopConsent::~DesktopConsent() {
    queue_->Drop(this);
}

void DesktopConsent::Initialize(std::function<void()> done) {
    queue_->Post(this, [done = std::move(done)] {
        if (done) done();
    });
}

void DesktopConsent::RequestInfoUpdate(const ConsentRequest& request, ConsentDone done) {
    queue_->Post(this, [this, done = std::move(done)] {
        std::optional<ConsentError> error;
        if (networkReachable_ && !networkReachable_()) {
            error = ConsentError{1, "no network"};
        } else {
            status_ = ConsentStatus::NotRequired;
        }
        if (done) done(error);
    });
}

void DesktopConsent::LoadAndShowFormIfRequired(ConsentDone done) {
    queue_->Post(this, [this, done = std::move(done)] {
        std::optional<ConsentError> error;
        if (status_ == ConsentStatus::Unknown) {
            error = ConsentError{2, "consent information not updated"};
        }
        if (done) done(error);
    });
}

}  // namespace sdk::desktop
