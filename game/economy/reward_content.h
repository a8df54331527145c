#pragma once
#include <string>
#include <vector>

namespace game {

// The authored amounts of the rewards and the cosmetics' prices, from content/rewards.json.
struct DailyDay {
    int gold = 0;  // reward1: the day's gold
    int skin = 0;  // reward2: above 0 on a day that also gives a skin
};

struct CosmeticEntry {
    int id = 0;
    int unlockLevel = 0;  // shown from this level reached
    int cost = 0;         // in gold; 0 for the default
    std::string sticker;  // brushes: the sticker's sprite
};

struct RewardContent {
    static constexpr int kDays = 7;
    static constexpr int kStreakSteps = 3;
    static constexpr int kSkins = 7;
    static constexpr int kBrushes = 14;
    static constexpr int kMostGold = 100000;

    std::vector<DailyDay> daily;
    std::vector<int> streak;
    int shopFreeGold = 100;
    std::vector<CosmeticEntry> skins;
    std::vector<CosmeticEntry> brushes;

    // What a build whose file was refused gives: every list at its length, nothing paid, nothing
    // for sale.
    static RewardContent Empty();
};

// Reads the file; on a refusal, false with a message naming the file, the entry and the field.
bool LoadRewardContent(const std::string& path, RewardContent& out, std::string* error);
std::string RewardContentPath();
// Reads the content folder's table into use (at boot); false with the message when refused.
bool LoadRewards(std::string* error);

// The table in use: read from the content folder on first use (Boot reads it first and refuses
// to start without it), else the empty one.
const RewardContent& Rewards();
void SetRewards(RewardContent content);

}  // namespace game
