#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "sdk/callback_queue.h"
#include "sdk/consent.h"

namespace testsupport {

// A scriptable consent service. The consent strings it would write into the platform's
// preferences are the test's to set there.
class FakeConsent final : public sdk::Consent {
  public:
    explicit FakeConsent(std::shared_ptr<sdk::CallbackQueue> queue);
    ~FakeConsent() override;

    // Script.
    bool initializeAnswers = true;
    std::optional<sdk::ConsentError> infoUpdateError;
    sdk::ConsentStatus statusAfterUpdate = sdk::ConsentStatus::NotRequired;
    std::optional<sdk::ConsentError> formError;
    bool formAvailable = false;
    // What the user's choice in the form amounts to: may adverts be requested afterwards.
    bool canRequestAdsAfterForm = true;
    int answerFrames = 1;

    // State, also scriptable directly.
    sdk::ConsentStatus status = sdk::ConsentStatus::Unknown;
    bool canRequestAds = false;

    // Recorded.
    int initializations = 0;
    int resets = 0;
    std::vector<sdk::ConsentRequest> infoUpdates;
    int formSteps = 0;

    void Initialize(std::function<void()> done) override;
    void Reset() override;
    void RequestInfoUpdate(const sdk::ConsentRequest& request, sdk::ConsentDone done) override;
    bool IsFormAvailable() const override { return formAvailable; }
    void LoadAndShowFormIfRequired(sdk::ConsentDone done) override;
    sdk::ConsentStatus Status() const override { return status; }
    bool CanRequestAds() const override { return canRequestAds; }

  private:
    std::shared_ptr<sdk::CallbackQueue> queue_;
};

}  // namespace testsupport
