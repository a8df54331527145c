#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics.h"

namespace testsupport {

struct LoggedEvent {
    std::string name;
    sdk::Params params;

    // The parameter's value when it is there with that type.
    std::optional<std::int64_t> Int(std::string_view param) const;
    std::optional<double> Double(std::string_view param) const;
    std::optional<std::string> Text(std::string_view param) const;
    std::vector<std::string> ParamNames() const;
};

struct UserPropertyChange {
    std::string name;  // the sign-up method under sdk::kSignUpMethodProperty
    std::string value;
};

// Records every call in order, whether collection is on or not, so a test sees what the game
// asked for.
class FakeAnalytics final : public sdk::Analytics {
  public:
    std::vector<LoggedEvent> events;
    std::vector<UserPropertyChange> userProperties;
    std::vector<bool> collectionChanges;
    bool collectionEnabled = true;

    void LogEvent(const std::string& name, const sdk::Params& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSignUpMethod(const std::string& value) override;
    void SetCollectionEnabled(bool enabled) override;

    std::vector<std::string> EventNames() const;
    std::size_t Count(std::string_view name) const;
    // The first and the last event of that name, or null.
    const LoggedEvent* Find(std::string_view name) const;
    const LoggedEvent* Last(std::string_view name) const;
    // The property's latest value, or none when it was never set.
    std::optional<std::string> UserProperty(std::string_view name) const;
    void Clear();
};

}  // namespace testsupport
