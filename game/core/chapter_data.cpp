#include "game/core/chapter_data.h"

#include <concepts>
#include <type_traits>

#include "game/core/record_json.h"

namespace game {

template <class Record, class Visit>
requires std::same_as<std::remove_const_t<Record>, SelectItemBuildingData>
void Fields(Record& d, Visit&& visit) {
    visit("itemId", d.itemId);
    visit("orderIds", d.orderIds);
}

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

bool FromJson(const std::string& text, ChapterData& data) {
    return ReadRecordText(text, data);
}

}  // namespace game
