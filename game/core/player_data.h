#pragma once
#include <string>
#include <vector>

namespace game {

// The player record. Fields are in stored order: the JSON text lists them in this order.
struct PlayerData {
    int level = 1;
    std::vector<int> girlId;
    std::vector<int> bookBoyId;
    std::vector<int> footballId;
    std::vector<int> brushesId;
    int girlCur = 0;
    int bookBoyCur = 0;
    int footballCur = 0;
    int brushUsed = 0;
    float gold = 0;
    int unlockSticker = 0;
    int dailyRwdsCur = 0;
    int rewardStreal = 0;
    int star = 0;
    int starMissed = 0;
    int numOfVideoSkin = 0;
    int bigPieces = 0;
    int bigGiftPieces = 0;

    bool operator==(const PlayerData&) const = default;
};

// Ids the game has: Girl skins 0..6 (0 is owned without being listed), brushes 0..13 (0 is the
// plain line).
inline constexpr int kLastGirlSkin = 6;
inline constexpr int kLastBrush = 13;

std::string ToJson(const PlayerData& data);
// Reads the members it knows into `data`, which holds the defaults for missing ones, member by
// member: one that cannot be read keeps its default and adds a line to `issues`, a list drops
// the elements it cannot read. False (and `data` untouched) when the text is not a JSON object.
bool FromJson(const std::string& text, PlayerData& data,
              std::vector<std::string>* issues = nullptr);
// Brings a record just read into the ranges the game works in, one line in `issues` for each
// member changed. `levelCount` is the number of levels; the level just past the last one is the
// state of a player who has finished them all (0: not known, no upper end).
void BringIntoRange(PlayerData& data, int levelCount, std::vector<std::string>& issues);

}  // namespace game
