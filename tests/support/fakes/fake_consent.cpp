/*
 * Plays the consent flow from scripted fields. Calls are counted at once, while their effects and
 * callbacks wait in the shared queue. Errors and results are read on delivery, so a test can still
 * change them after the call.
 */
#include "tests/support/fakes/fake_consent.h"

namespace testsupport {

FakeConsent::FakeConsent(std::shared_ptr<sdk::CallbackQueue> queue) : queue_(std::move(queue)) {}

FakeConsent::~FakeConsent() {
    queue_->Drop(this);
}

void FakeConsent::Initialize(std::function<void()> done) {
    ++initializations;
    if (!initializeAnswers) return;
    queue_->Post(
        this,
        [done = std::move(done)] {
            if (done) done();
        },
        answerFrames);
}

// Does not cancel queued answers: an update already asked for still sets the status later.
void FakeConsent::Reset() {
    ++resets;
    status = sdk::ConsentStatus::Unknown;
    canRequestAds = false;
}

void FakeConsent::RequestInfoUpdate(const sdk::ConsentRequest& request, sdk::ConsentDone done) {
    infoUpdates.push_back(request);
    queue_->Post(
        this,
        [this, done = std::move(done)] {
            // On an error the earlier status and permission stay.
            if (!infoUpdateError) {
                status = statusAfterUpdate;
                canRequestAds = status == sdk::ConsentStatus::NotRequired ||
                                status == sdk::ConsentStatus::Obtained;
            }
            if (done) done(infoUpdateError);
        },
        answerFrames);
}

void FakeConsent::LoadAndShowFormIfRequired(sdk::ConsentDone done) {
    ++formSteps;
    queue_->Post(
        this,
        [this, done = std::move(done)] {
            // Only Required changes anything. With canRequestAdsAfterForm false, the status
            // becomes Obtained while adverts stay forbidden.
            if (!formError && status == sdk::ConsentStatus::Required) {
                status = sdk::ConsentStatus::Obtained;
                canRequestAds = canRequestAdsAfterForm;
            }
            if (done) done(formError);
        },
        answerFrames);
}

}  // namespace testsupport
