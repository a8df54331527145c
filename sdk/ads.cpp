/*
 * Checks advert settings by length and character set alone; no service is asked whether a value
 * exists.
 */
#include "sdk/ads.h"

#include <algorithm>

namespace sdk {

namespace {

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool IsHex(char c) {
    return IsLowerHex(c) || (c >= 'A' && c <= 'F');
}

bool IsKeyChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '-';
}

}  // namespace

bool IsSdkKey(const std::string& text) {
    return text.size() == 86 && std::all_of(text.begin(), text.end(), IsKeyChar);
}

// Upper-case digits fail here, though a test device id accepts them: sixteen 'a' pass, sixteen 'A'
// do not.
bool IsRewardedUnitId(const std::string& text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), IsLowerHex);
}

bool IsTestDeviceId(const std::string& text) {
    // 8-4-4-4-12 hexadecimal digits.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each dash position counts the earlier dashes too: 8, then 8 + 1 + 4 = 13, then 18 and
        // 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsHex(text[i])) return false;
    }
    return true;
}

}  // namespace sdk
