#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class DependencyStatus { Available, Unavailable };

// Pending: no fetch has completed yet, or one is still under way.
enum class FetchStatus { Success, Failure, Pending };

struct FetchResult {
    FetchStatus status = FetchStatus::Pending;
    std::string message;  // why it failed; empty on success
};

// Remote configuration: fetch values from the server, activate them, read them typed. No
// in-app defaults exist, so a key the server does not define reads as 0, 0.0, false or empty.
// Every answer arrives through the bundle's callback queue, never inside the asking call.
class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;

    // Whether the platform that carries analytics and remote configuration can run at all.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    // cacheLifetimeSeconds 0 always asks the server; otherwise a fetch that succeeded within
    // that many seconds answers again without asking.
    virtual void Fetch(std::int64_t cacheLifetimeSeconds,
                       std::function<void(const FetchResult&)> done) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    // Makes the last fetched values the readable ones. done(true) when fetched values were
    // activated, done(false) when nothing new was waiting.
    virtual void Activate(std::function<void(bool activated)> done) = 0;

    // The active value's text as the server sent it; empty when the key is undefined.
    virtual std::optional<std::string> Value(std::string_view key) const = 0;
    // Keys of the active values, sorted.
    virtual std::vector<std::string> Keys() const = 0;

    // Typed reads of the active values. Text converts the way the service converts it: a
    // numeric text reads as a number, a number reads as its decimal text; text that is no
    // number reads as 0. GetLong truncates toward zero and saturates at the int64 limits.
    // GetBool is true for "1", "true", "t", "yes", "y", "on" (any case) and nonzero numbers.
    std::int64_t GetLong(std::string_view key) const;
    double GetDouble(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    bool GetBool(std::string_view key) const;
};

// Values by key as the server sent them (texts), the way implementations keep them.
using RemoteValues = std::map<std::string, std::string, std::less<>>;
std::optional<std::string> FindRemoteValue(const RemoteValues& values, std::string_view key);
std::vector<std::string> RemoteKeys(const RemoteValues& values);

// The conversions behind the typed reads, for a value's text.
std::int64_t RemoteTextToLong(std::string_view text);
double RemoteTextToDouble(std::string_view text);
bool RemoteTextToBool(std::string_view text);

}  // namespace sdk
