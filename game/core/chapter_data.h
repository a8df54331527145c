#pragma once
#include <string>
#include <vector>

namespace game {

// One built building item of a chapter and the variants of it the player owns.
struct SelectItemBuildingData {
    int itemId = 0;
    std::vector<int> orderIds;  // in the order they were built

    SelectItemBuildingData() = default;
    SelectItemBuildingData(int itemId, int order) : itemId(itemId), orderIds{order} {}
    bool operator==(const SelectItemBuildingData&) const = default;
};

// One chapter of the home-building meta game. Fields are in stored order.
struct ChapterData {
    int id = 0;
    int level = 0;
    int piecesUnlock = 0;
    int numLevel = 6;
    int numPieces = 6;
    std::string name;
    int miniGame = 0;
    int star = 0;
    std::vector<SelectItemBuildingData> chapterBuilding;

    bool operator==(const ChapterData&) const = default;
};

std::string ToJson(const ChapterData& data);
// As for the player record: `data` holds the values kept for missing members (the authored
// record); false and `data` untouched when the text cannot be used.
bool FromJson(const std::string& text, ChapterData& data);

}  // namespace game
