/*
 * Plays a remote configuration service from a local file. Fetch posts its work to the shared
 * callback queue and reads the file when that runs, leaving the values in fetched_; Activate, also
 * queued, moves them to active_, where Value and Keys look. New values therefore stay invisible
 * until a fetch succeeds and an activation follows. A failed fetch leaves both sets as they were.
 */
#include "sdk/desktop/desktop_remote_config.h"

#include <iostream>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "sdk/desktop/remote_config_text.h"

namespace sdk::desktop {

DesktopRemoteConfig::DesktopRemoteConfig(std::optional<std::filesystem::path> file,
                                         std::function<bool()> networkReachable,
                                         std::shared_ptr<CallbackQueue> queue, int answerFrames)
    : file_(std::move(file)),
      networkReachable_(std::move(networkReachable)),
      queue_(std::move(queue)),
      answerFrames_(answerFrames) {}

DesktopRemoteConfig::~DesktopRemoteConfig() {
    // Queued callbacks capture `this`, and the shared queue may outlive this object, so they are
    // dropped by owner before the members go.
    queue_->Drop(this);
}

void DesktopRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
    queue_->Post(this, [done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void DesktopRemoteConfig::Fetch(std::int64_t cacheLifetimeSeconds,
                                std::function<void(const FetchResult&)> done) {
    lastStatus_ = FetchStatus::Pending;
    const auto asked = std::chrono::steady_clock::now();
    queue_->Post(
        this,
        [this, cacheLifetimeSeconds, asked, done = std::move(done)] {
            FetchResult result;
            // Age is measured from the call, not from the queued run. With a lifetime of 3600, a
            // success 600 seconds earlier answers without reading the file; 0 or less skips the
            // cache. A cached answer does not refill fetched_, so an Activate after it reports
            // false if the values were already activated.
            const bool cached = cacheLifetimeSeconds > 0 && lastSuccess_ &&
                                asked - *lastSuccess_ < std::chrono::seconds(cacheLifetimeSeconds);
            if (cached) {
                result.status = FetchStatus::Success;
            } else if (networkReachable_ && !networkReachable_()) {
                result = Failure("offline, cannot fetch " +
                                 (file_ ? file_->string() : std::string("remote configuration")));
            } else {
                result = ReadFile();
            }
            // Set before the callback, so LastFetchStatus() already agrees inside it.
            lastStatus_ = result.status;
            if (done) done(result);
        },
        answerFrames_);
}

FetchResult DesktopRemoteConfig::Failure(const std::string& message) {
    std::cerr << "REMOTE: " << engine::LogEscape(message) << '\n';
    return {FetchStatus::Failure, message};
}

FetchResult DesktopRemoteConfig::ReadFile() {
    if (!file_) return Failure("no remote configuration file given, fetch fails");
    const std::string name = file_->string();
    std::string why;
    const auto text = engine::ReadOutsideFile(name, &why);
    if (!text) return Failure(name + ": " + why);
    auto read = ParseRemoteConfigText(*text, name, &why);
    if (!read) return Failure(why);
    // Notes carry their own prefix and do not fail the fetch; the remaining keys are still taken.
    for (const std::string& note : read->notes) std::cerr << note << '\n';
    fetched_ = std::move(read->values);
    lastSuccess_ = std::chrono::steady_clock::now();
    return {FetchStatus::Success, {}};
}

void DesktopRemoteConfig::Activate(std::function<void(bool activated)> done) {
    queue_->Post(this, [this, done = std::move(done)] {
        const bool activated = fetched_.has_value();
        if (activated) {
            active_ = std::move(*fetched_);
            // Moving the value out leaves the optional engaged; the reset makes a second Activate
            // without a new fetch report false.
            fetched_.reset();
        }
        if (done) done(activated);
    });
}

}  // namespace sdk::desktop
