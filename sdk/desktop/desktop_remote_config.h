#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "sdk/callback_queue.h"
#include "sdk/remote_config.h"

namespace sdk::desktop {

// Remote configuration served from a JSON file: an object of keys to numbers, texts or bools.
// A fetch answers a few frames later, as a server would; it fails when no file is given, the
// file cannot be read or is not such an object, or the network is down, with a "REMOTE:" line
// on stderr naming the file.
class DesktopRemoteConfig final : public RemoteConfig {
  public:
    static constexpr int kAnswerFrames = 3;

    DesktopRemoteConfig(std::optional<std::filesystem::path> file,
                        std::function<bool()> networkReachable,
                        std::shared_ptr<CallbackQueue> queue, int answerFrames = kAnswerFrames);
    ~DesktopRemoteConfig() override;

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void Fetch(std::int64_t cacheLifetimeSeconds,
               std::function<void(const FetchResult&)> done) override;
    FetchStatus LastFetchStatus() const override { return lastStatus_; }
    void Activate(std::function<void(bool activated)> done) override;
    std::optional<std::string> Value(std::string_view key) const override {
        return FindRemoteValue(active_, key);
    }
    std::vector<std::string> Keys() const override { return RemoteKeys(active_); }

  private:
    using Values = RemoteValues;

    FetchResult ReadFile();
    FetchResult Failure(const std::string& message);

    std::optional<std::filesystem::path> file_;
    std::function<bool()> networkReachable_;
    std::shared_ptr<CallbackQueue> queue_;
    int answerFrames_;
    FetchStatus lastStatus_ = FetchStatus::Pending;
    std::optional<Values> fetched_;  // fetched, not yet activated
    Values active_;
    std::optional<std::chrono::steady_clock::time_point> lastSuccess_;
};

}  // namespace sdk::desktop
