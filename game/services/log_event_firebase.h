#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/behaviour.h"

namespace game {

// The structured funnel events. Every event starts with "level": the level reached, or for the
// level result events the level being played. All values are sent as integers.
class LogEventFirebase : public engine::Behaviour {
  public:
    static inline LogEventFirebase* Instance = nullptr;

    // The level being played and its play time in seconds, set by the level controller. Unset,
    // the level reached and 0 s are sent.
    static inline std::function<int()> playedLevel;
    static inline std::function<double()> playTime;

    void Awake() override;
    void OnDestroy() override;

    void LogWin();
    void LogLose(int type);
    void LogBuilding(int _chap, int _slot, int _level, int _gold, int _act);
    void LogPieces(int _id, int gold);
    void LogShop(int _claim, int _act);
    void LogClaimDaily(int _gold);
    void LogRewardStreal(int _id, int _in_video_streal_1, int _act);
    void LogClaimSkin(int _id, int _act);
    void LogRewardBuilding(int _act);
    void LogRewardBuildingGold(int _act);
    void LogLoseSkip(int _act);
    void LogIngameSkip(int _act);
    void LogRewardDaily(int _act, int in_x2gold);
    void LogRewarWinX2Gold(int _act, int in_x2gold);
    void LogShopSkin(int id, int _act);
    void LogShopSticker(int id, int _act);
    void LogBuySticker(int id, int gold);
    void LogBuySkinShop(int id, int gold);
    // Only the level-result interstitial points are logged; every other name is ignored.
    void LogInter(const std::string& name, int type);

    static void ResetStatics() { Instance = nullptr; }
};

// Whole seconds, halves to the even neighbour (12.5 -> 12, 13.5 -> 14); not finite reads 0.
std::int64_t RoundHalfToEven(double seconds);

}  // namespace game
