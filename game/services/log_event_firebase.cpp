/*
 * Turns game happenings into analytics events that carry a level as their first parameter. Win,
 * lose and LogRewarWinX2Gold use the level being played, read through the playedLevel hook; the
 * other events use the level reached, from DataManager. Both routes meet in Send, which builds the
 * final list and hands it to SendAnalyticsEvent.
 */
#include "game/services/log_event_firebase.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "game/core/data_manager.h"
#include "game/services/analytics_send.h"

namespace game {

namespace {

constexpr const char* kLevel = "level";
constexpr const char* kAction = "action";

int LevelReached() {
    if (DataManager::Instance == nullptr) {
        engine::EngineAssert(false, "ANALYTICS: event logged before DataManager exists");
        // If execution goes on past the assert, the event carries the level of a default
        // PlayerData.
        return PlayerData{}.level;
    }
    return DataManager::Instance->playerData.level;
}

// Falls back to the level reached while no playedLevel hook is set.
int PlayedLevel() {
    return LogEventFirebase::playedLevel ? LogEventFirebase::playedLevel() : LevelReached();
}

// Without a playTime hook the time is sent as 0.
std::int64_t PlaySeconds() {
    return RoundHalfToEven(LogEventFirebase::playTime ? LogEventFirebase::playTime() : 0.0);
}

// "level" first, then the event's own parameters in their order.
void Send(const char* name, int level, sdk::Params rest) {
    sdk::Params params;
    params.reserve(rest.size() + 1);
    params.push_back(IntParam(kLevel, level));
    for (sdk::Param& param : rest) params.push_back(std::move(param));
    SendAnalyticsEvent(name, params);
}

void SendAtLevelReached(const char* name, sdk::Params rest) {
    Send(name, LevelReached(), std::move(rest));
}

}  // namespace

// Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. NaN and
// infinities give 0, and values beyond the integer range are clamped to its ends.
std::int64_t RoundHalfToEven(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    double whole = std::floor(seconds);
    const double rest = seconds - whole;
    // For a negative odd number fmod gives -1, so oddness is tested as "not 0" and not as "equal
    // to 1".
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The largest int64 is 2^63 - 1, so 2^63 itself must be clamped, while -2^63 still fits; hence
    // >= here and < below. Casting an out-of-range double would be undefined behaviour.
    if (whole >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (whole < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
}

void LogEventFirebase::Awake() {
    // The newest instance takes over without a check for an earlier one.
    Instance = this;
}

void LogEventFirebase::OnDestroy() {
    // An older instance destroyed after a newer one woke leaves the newer one registered.
    if (Instance == this) Instance = nullptr;
}

void LogEventFirebase::LogWin() {
    // "in_win" is a fixed 100, not an amount passed in by the caller.
    Send("draw_win", PlayedLevel(), {IntParam("in_win", 100), IntParam("time", PlaySeconds())});
}

void LogEventFirebase::LogLose(int type) {
    Send("draw_lose", PlayedLevel(), {IntParam("type_die", type), IntParam("time", PlaySeconds())});
}

void LogEventFirebase::LogBuilding(int _chap, int _slot, int _level, int _gold, int _act) {
    SendAtLevelReached("building", {IntParam("chapter", _chap), IntParam("slot", _slot),
                                    IntParam("slot_level", _level), IntParam("out_building", _gold),
                                    IntParam(kAction, _act)});
}

void LogEventFirebase::LogPieces(int _id, int gold) {
    SendAtLevelReached("play_piece", {IntParam("piece_id", _id), IntParam("in_piece", gold)});
}

void LogEventFirebase::LogShop(int _claim, int _act) {
    SendAtLevelReached("open_shop", {IntParam("in_claim", _claim), IntParam(kAction, _act)});
}

void LogEventFirebase::LogClaimDaily(int _gold) {
    SendAtLevelReached("claim_daily", {IntParam("in_claim_daily", _gold)});
}

void LogEventFirebase::LogRewardStreal(int _id, int _in_video_streal_1, int _act) {
    SendAtLevelReached("reward_streal",
                       {IntParam("in_video_streal_" + std::to_string(_id), _in_video_streal_1),
                        IntParam(kAction, _act)});
}

void LogEventFirebase::LogClaimSkin(int _id, int _act) {
    SendAtLevelReached("claim_skin", {IntParam("skin_id", _id), IntParam(kAction, _act)});
}

void LogEventFirebase::LogRewardBuilding(int _act) {
    SendAtLevelReached("reward_building", {IntParam(kAction, _act)});
}

void LogEventFirebase::LogRewardBuildingGold(int _act) {
    SendAtLevelReached("reward_building_gold", {IntParam(kAction, _act)});
}

void LogEventFirebase::LogLoseSkip(int _act) {
    SendAtLevelReached("lose_click_skip", {IntParam(kAction, _act)});
}

void LogEventFirebase::LogIngameSkip(int _act) {
    SendAtLevelReached("ingame_click_skip", {IntParam(kAction, _act)});
}

void LogEventFirebase::LogRewardDaily(int _act, int in_x2gold) {
    SendAtLevelReached("reward_daily", {IntParam("in_x2gold", in_x2gold), IntParam(kAction, _act)});
}

void LogEventFirebase::LogRewarWinX2Gold(int _act, int in_x2gold) {
    // Tied to the level just played, unlike LogRewardDaily, which sends the same parameters with
    // the level reached.
    Send("reward_x2gold", PlayedLevel(),
         {IntParam("in_x2gold", in_x2gold), IntParam(kAction, _act)});
}

void LogEventFirebase::LogShopSkin(int id, int _act) {
    SendAtLevelReached("claim_skin_collection", {IntParam("skin_id", id), IntParam(kAction, _act)});
}

// The sticker collection names its id "skin_id" on the wire.
void LogEventFirebase::LogShopSticker(int id, int _act) {
    SendAtLevelReached("claim_sticker_collection",
                       {IntParam("skin_id", id), IntParam(kAction, _act)});
}

// The id goes out as "sticker_id" here, while LogShopSticker sends it as "skin_id".
void LogEventFirebase::LogBuySticker(int id, int gold) {
    SendAtLevelReached("buy_sticker", {IntParam("sticker_id", id), IntParam("out_sticker", gold)});
}

void LogEventFirebase::LogBuySkinShop(int id, int gold) {
    SendAtLevelReached("buy_skin_shop", {IntParam("skin_id", id), IntParam("out_skin", gold)});
}

void LogEventFirebase::LogInter(const std::string& name, int type) {
    // The name must match one of these two exactly; any other is dropped without a log line. As
    // the two differ, a call sends at most one event.
    for (const char* logged : {"event_inter_win", "event_inter_lose"}) {
        if (name == logged) SendAtLevelReached(logged, {IntParam(kAction, type)});
    }
}

}  // namespace game
