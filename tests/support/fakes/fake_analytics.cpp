/*
 * Stores events, user properties and collection switches in call order, and answers a test's
 * questions by searching those lists. Nothing is filtered or merged, so repeats stay visible.
 */
#include "tests/support/fakes/fake_analytics.h"

#include <algorithm>

namespace testsupport {

namespace {

// The first parameter with the name decides, even if a later one has the right type. Types must
// match exactly: an integer 5 asked for as a double gives nothing.
template <typename T>
std::optional<T> ParamOf(const sdk::Params& params, std::string_view name) {
    for (const sdk::Param& param : params) {
        if (param.name != name) continue;
        if (const T* value = std::get_if<T>(&param.value)) return *value;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> LoggedEvent::Int(std::string_view param) const {
    return ParamOf<std::int64_t>(params, param);
}

std::optional<double> LoggedEvent::Double(std::string_view param) const {
    return ParamOf<double>(params, param);
}

std::optional<std::string> LoggedEvent::Text(std::string_view param) const {
    return ParamOf<std::string>(params, param);
}

std::vector<std::string> LoggedEvent::ParamNames() const {
    std::vector<std::string> names;
    for (const sdk::Param& param : params) names.push_back(param.name);
    return names;
}

void FakeAnalytics::LogEvent(const std::string& name, const sdk::Params& params) {
    events.push_back({name, params});
}

void FakeAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties.push_back({name, value});
}

// Kept among the user properties, so UserProperty finds it under kSignUpMethodProperty.
void FakeAnalytics::SetSignUpMethod(const std::string& value) {
    userProperties.push_back({std::string(sdk::kSignUpMethodProperty), value});
}

void FakeAnalytics::SetCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
    // Setting the same value again is recorded too.
    collectionChanges.push_back(enabled);
}

std::vector<std::string> FakeAnalytics::EventNames() const {
    std::vector<std::string> names;
    for (const LoggedEvent& event : events) names.push_back(event.name);
    return names;
}

std::size_t FakeAnalytics::Count(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(
        events.begin(), events.end(), [name](const LoggedEvent& e) { return e.name == name; }));
}

// The pointer refers into events, so it is good only until the next LogEvent or Clear. Copy the
// event to keep it longer.
const LoggedEvent* FakeAnalytics::Find(std::string_view name) const {
    const auto it = std::find_if(events.begin(), events.end(),
                                 [name](const LoggedEvent& e) { return e.name == name; });
    return it == events.end() ? nullptr : &*it;
}

const LoggedEvent* FakeAnalytics::Last(std::string_view name) const {
    const auto it = std::find_if(events.rbegin(), events.rend(),
                                 [name](const LoggedEvent& e) { return e.name == name; });
    return it == events.rend() ? nullptr : &*it;
}

std::optional<std::string> FakeAnalytics::UserProperty(std::string_view name) const {
    // Searches from the newest change back, so after "a" and then "b" the answer is "b".
    for (auto it = userProperties.rbegin(); it != userProperties.rend(); ++it) {
        if (it->name == name) return it->value;
    }
    return std::nullopt;
}

// Forgets the recorded calls but leaves collectionEnabled as it was, since that is the current
// state and not history.
void FakeAnalytics::Clear() {
    events.clear();
    userProperties.clear();
    collectionChanges.clear();
}

}  // namespace testsupport
