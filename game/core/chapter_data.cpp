/*
 * Turns chapter records into JSON text and back, and brings a record just read into usable ranges.
 * Each type has one field list, a template that takes const records for writing and mutable ones
 * for reading, so both directions share the same names and order. The range step is a separate
 * call, which a caller makes after a successful read.
 */
#include "game/core/chapter_data.h"

#include <algorithm>
#include <concepts>
#include <limits>
#include <type_traits>

#include "game/core/record_json.h"
#include "game/core/record_limits.h"

namespace game {

template <class Record, class Visit>
requires std::same_as<std::remove_const_t<Record>, SelectItemBuildingData>
void Fields(Record& d, Visit&& visit) {
    visit("itemId", d.itemId);
    visit("orderIds", d.orderIds);
}

// The quoted names are the stored keys: after renaming one, records saved earlier count as missing
// that member and keep the value already in the record.
template <class Record, class Visit>
requires std::same_as<std::remove_const_t<Record>, ChapterData>
void Fields(Record& d, Visit&& visit) {
    visit("id", d.id);
    visit("level", d.level);
    visit("piecesUnlock", d.piecesUnlock);
    visit("numLevel", d.numLevel);
    visit("numPieces", d.numPieces);
    visit("name", d.name);
    visit("miniGame", d.miniGame);
    visit("star", d.star);
    visit("chapterBuilding", d.chapterBuilding);
}

// Lets the list helpers of record_json.h store the nested records.
void PutValue(OrderedJson& out, const SelectItemBuildingData& item) {
    PutRecord(out, item);
}
bool GetValue(const OrderedJson& in, SelectItemBuildingData& item) {
    return GetRecord(in, item);
}

std::string ToJson(const ChapterData& data) {
    return WriteRecordText(data);
}

bool FromJson(const std::string& text, ChapterData& data, std::vector<std::string>* issues) {
    RecordIssues ignored;
    return ReadRecordText(text, data, issues ? *issues : ignored);
}

void BringIntoRange(ChapterData& d, const ChapterData& authored, int levelCount,
                    std::vector<std::string>& issues) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // A chapter cannot have won more levels, nor earned more pieces (one a win at most), than
    // the game has levels.
    const int most = levelCount > 0 ? levelCount : kMax;
    // Progress is clamped to the nearest bound, while an impossible size goes back to the authored
    // one. With 120 levels in the game, level 150 becomes 120; a numLevel of 0 becomes the
    // authored 6, say, not 1.
    Clamp("level", d.level, 0, most, issues);
    Clamp("piecesUnlock", d.piecesUnlock, 0, most, issues);
    ResetOutside("numLevel", d.numLevel, 1, kMax, authored.numLevel, issues);
    ResetOutside("numPieces", d.numPieces, 1, kMax, authored.numPieces, issues);
    Clamp("miniGame", d.miniGame, 0, 2, issues);
    Clamp("star", d.star, 0, kMax, issues);
    // An entry is an item and the variants of it owned: at least one, none negative.
    std::vector<std::string> dropped;
    // One bad variant removes the whole entry: item 3 with variants {0, -2} goes, and so does an
    // item with an empty list. The removed entries share a single issue line.
    std::erase_if(d.chapterBuilding, [&dropped](const SelectItemBuildingData& item) {
        auto negative = [](int order) { return order < 0; };
        if (item.itemId >= 0 && !item.orderIds.empty() &&
            std::none_of(item.orderIds.begin(), item.orderIds.end(), negative))
            return false;
        dropped.push_back(Shown(item));
        return true;
    });
    if (!dropped.empty())
        issues.push_back(DroppedIssue("chapterBuilding", dropped, "not an item with variants"));
}

}  // namespace game
