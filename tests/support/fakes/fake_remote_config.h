#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/callback_queue.h"
#include "sdk/remote_config.h"

namespace testsupport {

// A scriptable remote configuration. A successful fetch takes serverValues as they are when it
// answers; activation makes them readable. Every answer comes through the queue after
// answerFrames Pumps.
class FakeRemoteConfig final : public sdk::RemoteConfig {
  public:
    using Values = sdk::RemoteValues;

    explicit FakeRemoteConfig(std::shared_ptr<sdk::CallbackQueue> queue);
    ~FakeRemoteConfig() override;

    // Script.
    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::Available;
    sdk::FetchResult fetchAnswer{sdk::FetchStatus::Success, {}};
    bool fetchAnswers = true;  // false: a fetch never completes
    Values serverValues;       // texts as the server sends them, e.g. "5,6,7" or "1"
    int answerFrames = 1;

    // Readable now; a test may set it directly to skip the fetch.
    Values active;

    // Recorded.
    int dependencyChecks = 0;
    std::vector<std::int64_t> fetchCacheLifetimes;
    int activations = 0;

    void CheckDependencies(std::function<void(sdk::DependencyStatus)> done) override;
    void Fetch(std::int64_t cacheLifetimeSeconds,
               std::function<void(const sdk::FetchResult&)> done) override;
    sdk::FetchStatus LastFetchStatus() const override { return lastStatus_; }
    void Activate(std::function<void(bool activated)> done) override;
    std::optional<std::string> Value(std::string_view key) const override {
        return sdk::FindRemoteValue(active, key);
    }
    std::vector<std::string> Keys() const override { return sdk::RemoteKeys(active); }

  private:
    std::shared_ptr<sdk::CallbackQueue> queue_;
    sdk::FetchStatus lastStatus_ = sdk::FetchStatus::Pending;
    std::optional<Values> fetched_;
};

}  // namespace testsupport
