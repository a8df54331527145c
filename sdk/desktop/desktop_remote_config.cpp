#include "sdk/desktop/desktop_remote_config.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sdk::desktop {

namespace {

// The value's text as the service would hand it over: texts as they stand, numbers in decimal,
// bools as "true"/"false". Anything else has no text.
std::optional<std::string> RemoteText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean() || value.is_number()) return value.dump();
    return std::nullopt;
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(std::optional<std::filesystem::path> file,
                                         std::function<bool()> networkReachable,
                                         std::shared_ptr<CallbackQueue> queue, int answerFrames)
    : file_(std::move(file)),
      networkReachable_(std::move(networkReachable)),
      queue_(std::move(queue)),
      answerFrames_(answerFrames) {}

DesktopRemoteConfig::~DesktopRemoteConfig() {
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
            lastStatus_ = result.status;
            if (done) done(result);
        },
        answerFrames_);
}

FetchResult DesktopRemoteConfig::Failure(const std::string& message) {
    std::cerr << "REMOTE: " << message << '\n';
    return {FetchStatus::Failure, message};
}

FetchResult DesktopRemoteConfig::ReadFile() {
    if (!file_) return Failure("no remote configuration file given, fetch fails");
    const std::string name = file_->string();
    std::ifstream in(*file_, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) return Failure("cannot read " + name);
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) return Failure(name + " is not valid JSON");
    if (!json.is_object()) return Failure(name + " must hold a JSON object of keys to values");
    Values values;
    for (const auto& [key, value] : json.items()) {
        if (auto remote = RemoteText(value)) {
            values.emplace(key, std::move(*remote));
        } else {
            std::cerr << "REMOTE: " << name << ": value of '" << key
                      << "' is not a number, text or bool, key left undefined\n";
        }
    }
    fetched_ = std::move(values);
    lastSuccess_ = std::chrono::steady_clock::now();
    return {FetchStatus::Success, {}};
}

void DesktopRemoteConfig::Activate(std::function<void(bool activated)> done) {
    queue_->Post(this, [this, done = std::move(done)] {
        const bool activated = fetched_.has_value();
        if (activated) {
            active_ = std::move(*fetched_);
            fetched_.reset();
        }
        if (done) done(activated);
    });
}

}  // namespace sdk::desktop
