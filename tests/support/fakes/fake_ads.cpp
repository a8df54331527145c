/*
 * Records what the game asks of the advert SDK and posts the answers to the shared callback queue.
 * Calls and Report* methods only queue events; the game's handlers run when the queue is pumped.
 */
#include "tests/support/fakes/fake_ads.h"

namespace testsupport {

FakeAds::FakeAds(std::shared_ptr<sdk::CallbackQueue> queue) : queue_(std::move(queue)) {}

FakeAds::~FakeAds() {
    // Queued callbacks hold this pointer, and the shared queue may outlive the fake.
    queue_->Drop(this);
}

void FakeAds::Init(const sdk::AdsConfig& config, std::function<void()> onInitialized) {
    inits.push_back(config);
    if (!initAnswers) return;
    queue_->Post(
        this,
        [this, done = std::move(onInitialized)] {
            initialized = true;
            if (done) done();
        },
        answerFrames);
}

// Handlers are looked up on delivery, so new ones also receive reports already queued.
void FakeAds::SetRewardedEvents(sdk::RewardedAdEvents rewardedEvents) {
    events = std::move(rewardedEvents);
    eventsSet = true;
}

void FakeAds::LoadRewarded(const std::string& adUnitId) {
    loads.push_back(adUnitId);
    if (loadSucceeds) {
        ReportLoaded(answerFrames);
    } else {
        ReportLoadFailed({1, "no fill"}, answerFrames);
    }
}

// Readiness ends at once, before onDisplayed arrives, so a second show without a new load fails
// with code 3.
void FakeAds::ShowRewarded() {
    ++shows;
    if (!ready) return ReportDisplayFailed({3, "no advert ready"});
    ready = false;
    ReportDisplayed();
}

void FakeAds::ReportLoaded(int frames) {
    queue_->Post(
        this,
        [this] {
            // Set before the handler runs, so onLoaded may call ShowRewarded directly.
            ready = true;
            if (events.onLoaded) events.onLoaded();
        },
        frames);
}

// Leaves ready alone: an advert loaded earlier can still be shown.
void FakeAds::ReportLoadFailed(sdk::AdError error, int frames) {
    Report(&sdk::RewardedAdEvents::onLoadFailed, frames, std::move(error));
}

void FakeAds::ReportDisplayed(int frames) {
    Report(&sdk::RewardedAdEvents::onDisplayed, frames);
}

void FakeAds::ReportClicked(int frames) {
    Report(&sdk::RewardedAdEvents::onClicked, frames);
}

void FakeAds::ReportDisplayFailed(sdk::AdError error, int frames) {
    Report(&sdk::RewardedAdEvents::onDisplayFailed, frames, std::move(error));
}

void FakeAds::ReportRewardReceived(int frames) {
    Report(&sdk::RewardedAdEvents::onRewardReceived, frames);
}

void FakeAds::ReportClosed(int frames) {
    Report(&sdk::RewardedAdEvents::onClosed, frames);
}

void FakeAds::ReportRevenuePaid(sdk::AdImpression impression, int frames) {
    Report(&sdk::RewardedAdEvents::onRevenuePaid, frames, std::move(impression));
}

}  // namespace testsupport
