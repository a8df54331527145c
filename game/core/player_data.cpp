#include "game/core/player_data.h"

#include <concepts>
#include <limits>
#include <type_traits>

#include "game/core/record_json.h"
#include "game/core/record_limits.h"

namespace game {

template <class Record, class Visit>
requires std::same_as<std::remove_const_t<Record>, PlayerData>
void Fields(Record& d, Visit&& visit) {
    visit("level", d.level);
    visit("girlId", d.girlId);
    visit("bookBoyId", d.bookBoyId);
    visit("footballId", d.footballId);
    visit("brushesId", d.brushesId);
    visit("girlCur", d.girlCur);
    visit("bookBoyCur", d.bookBoyCur);
    visit("footballCur", d.footballCur);
    visit("brushUsed", d.brushUsed);
    visit("gold", d.gold);
    visit("unlockSticker", d.unlockSticker);
    visit("dailyRwdsCur", d.dailyRwdsCur);
    visit("rewardStreal", d.rewardStreal);
    visit("star", d.star);
    visit("starMissed", d.starMissed);
    visit("numOfVideoSkin", d.numOfVideoSkin);
    visit("bigPieces", d.bigPieces);
    visit("bigGiftPieces", d.bigGiftPieces);
}

std::string ToJson(const PlayerData& data) {
    return WriteRecordText(data);
}

bool FromJson(const std::string& text, PlayerData& data, std::vector<std::string>* issues) {
    RecordIssues ignored;
    return ReadRecordText(text, data, issues ? *issues : ignored);
}

void BringIntoRange(PlayerData& d, int levelCount, std::vector<std::string>& issues) {
    // Without a level count (no chapters to count them) only the lower end holds.
    const int lastLevel = levelCount > 0 ? OneMore(levelCount) : std::numeric_limits<int>::max();
    Clamp("level", d.level, 1, lastLevel, issues);
    DropOutside("girlId", d.girlId, 0, kLastGirlSkin, issues);
    DropOutside("brushesId", d.brushesId, 0, kLastBrush, issues);
    ResetOutside("girlCur", d.girlCur, 0, kLastGirlSkin, 0, issues);
    ResetOutside("brushUsed", d.brushUsed, 0, kLastBrush, 0, issues);
    ClampBelow("gold", d.gold, 0, issues);
    // The day and the step start over from 0 once they pass their last, as the rewards do.
    // A week claimed to its end saves 7, a row of steps taken saves 3: both wait for the next
    // claim to start over, and reading them as 0 would pay the row again after a restart.
    ResetOutside("dailyRwdsCur", d.dailyRwdsCur, 0, 7, 0, issues);
    ResetOutside("rewardStreal", d.rewardStreal, 0, 3, 0, issues);
    Clamp("bigPieces", d.bigPieces, 0, 5, issues);
    Clamp("bigGiftPieces", d.bigGiftPieces, 0, 1, issues);
    // The other characters' skins, unlockSticker, star, starMissed and numOfVideoSkin are kept
    // as stored: nothing in the game reads them.
}

}  // namespace game
