/*
 * Brings numbers read from storage into their valid ranges. A value already in range is left alone
 * and adds nothing to the issues; otherwise one line is added and the value is clamped, reset or,
 * in a list, removed.
 */
#include "game/core/record_limits.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

std::string Range(int lo, int hi) {
    // With the largest int as upper end only the low side can fail, so 0..max reads "below 0"
    // while 1..5 reads "outside 1..5".
    if (hi == std::numeric_limits<int>::max()) return "below " + std::to_string(lo);
    return "outside " + std::to_string(lo) + ".." + std::to_string(hi);
}

void Note(const char* name, int stored, const std::string& range, int used, RecordIssues& issues) {
    issues.push_back(std::string(name) + " " + std::to_string(stored) + " is " + range +
                     ", using " + std::to_string(used));
}

}  // namespace

void Clamp(const char* name, int& value, int lo, int hi, RecordIssues& issues) {
    if (value >= lo && value <= hi) return;
    int used = std::clamp(value, lo, hi);
    // Noted before the assignment, because the line quotes the stored value: 12 in 0..9 gives "12
    // is outside 0..9, using 9".
    Note(name, value, Range(lo, hi), used, issues);
    value = used;
}

void ClampBelow(const char* name, float& value, float lo, RecordIssues& issues) {
    if (value >= lo) return;  // a NaN is not, and goes too
    issues.push_back(std::string(name) + " " + Shown(value) + " is below " + Shown(lo) +
                     ", using " + Shown(lo));
    value = lo;
}

void ResetOutside(const char* name, int& value, int lo, int hi, int reset, RecordIssues& issues) {
    if (value >= lo && value <= hi) return;
    Note(name, value, Range(lo, hi), reset, issues);
    value = reset;
}

void DropOutside(const char* name, std::vector<int>& values, int lo, int hi, RecordIssues& issues) {
    std::vector<std::string> dropped;
    // The kept elements stay in their order, and the dropped ones are gathered for a single line.
    std::erase_if(values, [&](int v) {
        if (v >= lo && v <= hi) return false;
        dropped.push_back(std::to_string(v));
        return true;
    });
    if (!dropped.empty()) issues.push_back(DroppedIssue(name, dropped, Range(lo, hi).c_str()));
}

}  // namespace game
