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
// As for the player record: `data` holds the values kept for missing and unreadable members (the
// authored record); false and `data` untouched when the text is not a JSON object. A building
// entry is read whole: one with a member that cannot be read is dropped.
bool FromJson(const std::string& text, ChapterData& data,
              std::vector<std::string>* issues = nullptr);
// Brings a record just read into the ranges the game works in, one line in `issues` for each
// member changed; `authored` gives the chapter's size when the stored one is impossible.
// `levelCount` is the number of levels of the game (0: not known, no upper end).
void BringIntoRange(ChapterData& data, const ChapterData& authored, int levelCount,
                    std::vector<std::string>& issues);

}  // namespace game
