#pragma once
// The valid ranges of saved members. A record read from storage is brought into them member by
// member, each change noted in the reader's issues; the game raises its saved counters without
// wrapping.
#include <limits>
#include <vector>

#include "game/core/record_json.h"

namespace game {

// One more, stopping at the largest int.
constexpr int OneMore(int counter) {
    return counter < std::numeric_limits<int>::max() ? counter + 1 : counter;
}

// Outside lo..hi: the nearest end.
void Clamp(const char* name, int& value, int lo, int hi, RecordIssues& issues);
// Below lo (or not a number): lo.
void ClampBelow(const char* name, float& value, float lo, RecordIssues& issues);
// Outside lo..hi: `reset` (for ids, where the nearest end would name another thing, and for
// counters that start over from `reset` when they pass their end).
void ResetOutside(const char* name, int& value, int lo, int hi, int reset, RecordIssues& issues);
// Elements outside lo..hi are dropped.
void DropOutside(const char* name, std::vector<int>& values, int lo, int hi, RecordIssues& issues);

}  // namespace game
