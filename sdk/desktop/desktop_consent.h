#pragma once
#include <functional>
#include <memory>

#include "sdk/callback_queue.h"
#include "sdk/consent.h"

namespace sdk::desktop {

// The desktop stands outside the region where a consent form applies: an information update
// answers "not required" (or an error while offline), no form is ever shown and adverts may be
// requested once the update has answered.
class DesktopConsent final : public Consent {
  public:
    DesktopConsent(std::function<bool()> networkReachable, std::shared_ptr<CallbackQueue> queue);
    ~DesktopConsent() override;

    void Initialize(std::function<void()> done) override;
    void Reset() override { status_ = ConsentStatus::Unknown; }
    void RequestInfoUpdate(const ConsentRequest& request, ConsentDone done) override;
    bool IsFormAvailable() const override { return false; }
    void LoadAndShowFormIfRequired(ConsentDone done) override;
    ConsentStatus Status() const override { return status_; }
    bool CanRequestAds() const override {
        return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
    }

  private:
    std::function<bool()> networkReachable_;
    std::shared_ptr<CallbackQueue> queue_;
    ConsentStatus status_ = ConsentStatus::Unknown;
};

}  // namespace sdk::desktop
