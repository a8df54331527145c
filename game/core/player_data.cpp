#include "game/core/player_data.h"

#include <concepts>
#include <type_traits>

#include "game/core/record_json.h"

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

bool FromJson(const std::string& text, PlayerData& data) {
    return ReadRecordText(text, data);
}

}  // namespace game
