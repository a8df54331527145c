#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

// The analytics service's parameter types: integer, double and text.
using ParamValue = std::variant<std::int64_t, double, std::string>;

struct Param {
    std::string name;
    ParamValue value;
};

// Parameters in the order the event sends them; the order is part of the event.
using Params = std::vector<Param>;

// Name under which the service's predefined sign-up-method user property is logged.
inline constexpr std::string_view kSignUpMethodProperty = "sign_up_method";

// Events with typed parameters and user properties. Logging never fails from the caller's
// side: the service keeps and sends what it is given.
class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name, const Params& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // The service's predefined sign-up-method user property.
    virtual void SetSignUpMethod(const std::string& value) = 0;
    // While off, events and property changes are dropped.
    virtual void SetCollectionEnabled(bool enabled) = 0;
};

}  // namespace sdk
