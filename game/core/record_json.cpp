#include "game/core/record_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/outside_text.h"

namespace game {

void PutValue(OrderedJson& out, int value) {
    out = value;
}

void PutValue(OrderedJson& out, float value) {
    // A NaN or infinite balance would be written as null and make the whole record unreadable
    // next launch; keep the record loadable instead.
    if (!std::isfinite(value)) value = 0;
    // The shortest text that reads back as this float, so 0.1f is stored as 0.1 and not as the
    // float's exact double expansion.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    if (ec == std::errc()) std::from_chars(text, end, widened);
    out = widened;
}

void PutValue(OrderedJson& out, const std::string& value) {
    out = value;
}

bool GetValue(const OrderedJson& in, int& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (in.is_number_unsigned()) {
        auto v = in.get<std::uint64_t>();
        if (v > std::uint64_t(kMax)) return false;
        value = int(v);
        return true;
    }
    if (in.is_number_integer()) {
        auto v = in.get<std::int64_t>();
        if (v < kMin || v > kMax) return false;
        value = int(v);
        return true;
    }
    return false;
}

bool GetValue(const OrderedJson& in, float& value) {
    if (!in.is_number()) return false;
    auto v = float(in.get<double>());
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

bool GetValue(const OrderedJson& in, std::string& value) {
    if (!in.is_string()) return false;
    value = in.get<std::string>();
    return true;
}

std::string ShownJson(const OrderedJson& value) {
    constexpr std::size_t kLongest = 40;
    std::string text = DumpJson(value);
    if (text.size() <= kLongest) return text;
    // Cut between characters, not inside one.
    std::size_t cut = kLongest - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

std::string DroppedIssue(const char* name, const std::vector<std::string>& shown, const char* why) {
    constexpr std::size_t kNamed = 3;
    std::string line = std::string(name) + " dropped ";
    for (std::size_t i = 0; i < shown.size() && i < kNamed; ++i) line += (i ? ", " : "") + shown[i];
    if (shown.size() > kNamed) line += " and " + std::to_string(shown.size() - kNamed) + " more";
    return line + " (" + why + ")";
}

std::string DumpJson(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

OrderedJson ParseJson(const std::string& text) {
    // Past the limit a value would be too deep to copy, compare or print without overflowing the
    // stack; a stored record never nests that deep.
    if (engine::JsonNestingPastLimit(text)) return OrderedJson(OrderedJson::value_t::discarded);
    return OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace game
