/*
 * Reads remote values, which are kept as text, as numbers and flags. A typed getter asks the
 * virtual Value for the text and passes it to the matching conversion, so an implementation
 * supplies only the lookup. An undefined key and unreadable text end alike, as zero or false. The
 * conversions share one parser that takes a text whole or not at all.
 */
#include "sdk/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace sdk {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// from_chars accepts neither leading blanks nor a plus sign, so both go first. The end check
// refuses leftovers: as an integer, "12abc" and "1.5" give nullopt, not 12 or 1.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

double RemoteTextToDouble(std::string_view text) {
    const auto value = ParseWhole<double>(text);
    // from_chars also reads "inf" and "nan"; these become 0.0 here.
    return value && std::isfinite(*value) ? *value : 0.0;
}

std::int64_t RemoteTextToLong(std::string_view text) {
    // Integers go first because a double would round large ones: 9007199254740993 would come back
    // as 9007199254740992.
    if (const auto exact = ParseWhole<std::int64_t>(text)) return *exact;
    // Decimal or exponent text, or an integer past the limits: through double, saturating.
    const auto value = ParseWhole<double>(text);
    if (!value || std::isnan(*value)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // Casting an out-of-range double is undefined, so the limits are tested first. 2^63 itself is
    // one too many, hence >=, while -2^63 still fits, hence <.
    if (*value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (*value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(*value));
}

bool RemoteTextToBool(std::string_view text) {
    std::string lower(Trim(text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view word : {"1", "true", "t", "yes", "y", "on"}) {
        if (lower == word) return true;
    }
    // Other numbers count by value: "0.5" is true, "0.0" false.
    const auto value = ParseWhole<double>(lower);
    return value && !std::isnan(*value) && *value != 0.0;
}

std::optional<std::string> FindRemoteValue(const RemoteValues& values, std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> RemoteKeys(const RemoteValues& values) {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

std::int64_t RemoteConfig::GetLong(std::string_view key) const {
    const auto text = Value(key);
    return text ? RemoteTextToLong(*text) : 0;
}

double RemoteConfig::GetDouble(std::string_view key) const {
    const auto text = Value(key);
    return text ? RemoteTextToDouble(*text) : 0.0;
}

std::string RemoteConfig::GetString(std::string_view key) const {
    return Value(key).value_or(std::string{});
}

bool RemoteConfig::GetBool(std::string_view key) const {
    const auto text = Value(key);
    return text && RemoteTextToBool(*text);
}

}  // namespace sdk
