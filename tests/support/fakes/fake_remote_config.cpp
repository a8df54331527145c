/*
 * Moves values in two steps: a successful fetch copies serverValues aside, and activation makes
 * that copy readable. Calls are recorded at once and answered through the shared queue.
 */
#include "tests/support/fakes/fake_remote_config.h"

namespace testsupport {

FakeRemoteConfig::FakeRemoteConfig(std::shared_ptr<sdk::CallbackQueue> queue)
    : queue_(std::move(queue)) {}

FakeRemoteConfig::~FakeRemoteConfig() {
    queue_->Drop(this);
}

void FakeRemoteConfig::CheckDependencies(std::function<void(sdk::DependencyStatus)> done) {
    ++dependencyChecks;
    queue_->Post(
        this,
        [this, done = std::move(done)] {
            if (done) done(dependencyStatus);
        },
        answerFrames);
}

void FakeRemoteConfig::Fetch(std::int64_t cacheLifetimeSeconds,
                             std::function<void(const sdk::FetchResult&)> done) {
    fetchCacheLifetimes.push_back(cacheLifetimeSeconds);
    // Stays Pending until the answer is delivered, or for good when fetchAnswers is false.
    lastStatus_ = sdk::FetchStatus::Pending;
    if (!fetchAnswers) return;
    queue_->Post(
        this,
        [this, done = std::move(done)] {
            lastStatus_ = fetchAnswer.status;
            // A failed fetch keeps an earlier copy that is still waiting for activation.
            if (fetchAnswer.status == sdk::FetchStatus::Success) fetched_ = serverValues;
            if (done) done(fetchAnswer);
        },
        answerFrames);
}

void FakeRemoteConfig::Activate(std::function<void(bool activated)> done) {
    ++activations;
    queue_->Post(
        this,
        [this, done = std::move(done)] {
            const bool activated = fetched_.has_value();
            // Replaces the whole set, so keys absent from the fetch disappear.
            if (activated) active = std::move(*fetched_);
            // A moved-from optional still has a value; without the reset, a second Activate would
            // report true again.
            fetched_.reset();
            if (done) done(activated);
        },
        answerFrames);
}

}  // namespace testsupport
