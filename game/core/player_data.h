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

std::string ToJson(const PlayerData& data);
// Reads the members it knows into `data`, which holds the defaults for missing ones. False (and
// `data` untouched) when the text is not a JSON object or a known member has the wrong type.
bool FromJson(const std::string& text, PlayerData& data);

}  // namespace game
