/*
 * Turns the rewards JSON into a checked RewardContent and holds the one table the game reads. A
 * load reads the text, parses it, checks each list and number it uses and only then hands the
 * result over, so a refused file leaves the caller's table as it was. The first refusal ends the
 * load, and its message goes out through the error string. LoadRewards, SetRewards and Rewards
 * share the table in use, and Rewards fills it by itself when nothing has been set yet.
 */
#include "game/economy/reward_content.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "game/core/data_manager.h"
#include "game/core/record_json.h"

namespace game {

namespace {

using Json = OrderedJson;

// Unset means no load or set has succeeded yet. Holding RewardContent::Empty() is different: it
// counts as a table and stops Rewards() from reading the file.
std::optional<RewardContent> g_rewards;

// Returns false so a check can report and refuse in one return statement; a null error only drops
// the message.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// A record that is not an object is reported as a missing field. When the value is out of range,
// out has already been overwritten, so a caller must drop its half-filled record on false.
bool ReadInt(const Json& record, const char* name, int lo, int hi, int& out,
             const std::string& where, std::string* error) {
    auto it = record.is_object() ? record.find(name) : record.end();
    if (it == record.end()) return Fail(error, where + ": \"" + name + "\" is missing");
    if (!GetValue(*it, out) || out < lo || out > hi)
        return Fail(error, where + ": \"" + name + "\" must be an integer from " +
                               std::to_string(lo) + " to " + std::to_string(hi));
    return true;
}

// The result points into root and lives only as long as it; null means refused. root must already
// be known to be an object. The exact count matters because the popup builders index these lists
// up to the constants without a bounds check.
const Json* List(const Json& root, const char* name, std::size_t count, const std::string& path,
                 std::string* error) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) {
        Fail(error, path + ": needs a \"" + name + "\" array");
        return nullptr;
    }
    if (it->size() != count) {
        Fail(error, path + ": \"" + name + "\" needs " + std::to_string(count) + " entries, has " +
                        std::to_string(it->size()));
        return nullptr;
    }
    return &*it;
}

// Skins and brushes: entry i has id i; the default (id 0) is free and always unlocked.
bool ReadCosmetics(const Json& root, const char* name, std::size_t count, bool sticker,
                   const std::string& path, std::vector<CosmeticEntry>& out, std::string* error) {
    const Json* list = List(root, name, count, path, error);
    if (!list) return false;
    out.assign(count, {});
    for (std::size_t i = 0; i < count; ++i) {
        const Json& e = (*list)[i];
        const std::string where = path + ": " + name + " " + std::to_string(i);
        CosmeticEntry& c = out[i];
        // Both limits are i, so entry 3 must say id 3, and a repeated or swapped entry is refused.
        if (!ReadInt(e, "id", int(i), int(i), c.id, where, error)) return false;
        // For entry 0 the level and cost ranges shrink to 0 to 0. The others take levels 0 to
        // 100000 and costs 1 to 100000, so only the default can be free.
        const int most = i == 0 ? 0 : RewardContent::kMostGold;
        if (!ReadInt(e, "unlockLevel", 0, i == 0 ? 0 : 100000, c.unlockLevel, where, error))
            return false;
        if (!ReadInt(e, "cost", i == 0 ? 0 : 1, most, c.cost, where, error)) return false;
        if (sticker) {
            // The ReadInt calls above have already refused an entry that is not an object, so find
            // needs no check of its own.
            auto s = e.find("sticker");
            if (s == e.end() || !GetValue(*s, c.sticker) || c.sticker.empty())
                return Fail(error, where + ": \"sticker\" must be a sprite name");
        }
    }
    return true;
}

}  // namespace

RewardContent RewardContent::Empty() {
    RewardContent c;
    c.daily.assign(kDays, {});
    c.streak.assign(kStreakSteps, 0);
    c.shopFreeGold = 0;
    // 1 << 30 (1073741824) lies far above the 100000 a file may ask for, which keeps these entries
    // locked although their cost is 0.
    for (int i = 0; i < kSkins; ++i) c.skins.push_back({i, i == 0 ? 0 : 1 << 30, 0, ""});
    for (int i = 0; i < kBrushes; ++i) c.brushes.push_back({i, i == 0 ? 0 : 1 << 30, 0, ""});
    return c;
}

bool LoadRewardContent(const std::string& path, RewardContent& out, std::string* error) {
    std::string why;
    const std::optional<std::string> text = engine::ReadOutsideFile(path, &why);
    if (!text) return Fail(error, path + ": " + why);
    Json root = ParseJson(*text);
    if (root.is_discarded() || !root.is_object()) return Fail(error, path + ": not a JSON object");

    // Filled apart from out, which is touched only after the last check. Its lists start empty, so
    // the pushes below give exactly the checked counts.
    RewardContent c;
    const Json* daily = List(root, "daily", RewardContent::kDays, path, error);
    if (!daily) return false;
    for (std::size_t i = 0; i < daily->size(); ++i) {
        const std::string where = path + ": daily " + std::to_string(i + 1);
        DailyDay d;
        if (!ReadInt((*daily)[i], "gold", 0, RewardContent::kMostGold, d.gold, where, error) ||
            !ReadInt((*daily)[i], "skin", 0, 1, d.skin, where, error))
            return false;
        c.daily.push_back(d);
    }
    const Json* streak = List(root, "streak", RewardContent::kStreakSteps, path, error);
    if (!streak) return false;
    for (std::size_t i = 0; i < streak->size(); ++i) {
        int gold = 0;
        // The steps are plain numbers, not records with named fields, so ReadInt cannot read them
        // and the range is checked here.
        if (!GetValue((*streak)[i], gold) || gold < 0 || gold > RewardContent::kMostGold)
            return Fail(error, path + ": streak " + std::to_string(i + 1) +
                                   " must be an integer from 0 to " +
                                   std::to_string(RewardContent::kMostGold));
        c.streak.push_back(gold);
    }
    if (!ReadInt(root, "shopFreeGold", 0, RewardContent::kMostGold, c.shopFreeGold, path, error))
        return false;
    if (!ReadCosmetics(root, "skins", RewardContent::kSkins, false, path, c.skins, error) ||
        !ReadCosmetics(root, "brushes", RewardContent::kBrushes, true, path, c.brushes, error))
        return false;
    out = std::move(c);
    return true;
}

std::string RewardContentPath() {
    return DataManager::ContentDir() + "/rewards.json";
}

// A refusal keeps the table in use. If there was none, the next Rewards() tries the file again.
bool LoadRewards(std::string* error) {
    RewardContent c;
    if (!LoadRewardContent(RewardContentPath(), c, error)) return false;
    g_rewards = std::move(c);
    return true;
}

// The empty table is kept like a loaded one, so after a failed read later calls neither read the
// file nor log again.
const RewardContent& Rewards() {
    if (!g_rewards) {
        RewardContent c;
        std::string error;
        if (!LoadRewardContent(RewardContentPath(), c, &error)) {
            engine::Log("REWARDS: " + error + "; no rewards are paid");
            c = RewardContent::Empty();
        }
        g_rewards = std::move(c);
    }
    return *g_rewards;
}

// Takes the content unchecked, so its lists must have their full lengths. An existing table is
// assigned in place: a reference from Rewards() then shows the new values, but references to its
// old list entries must not be used any more.
void SetRewards(RewardContent content) {
    g_rewards = std::move(content);
}

}  // namespace game
