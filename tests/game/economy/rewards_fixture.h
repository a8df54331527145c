#pragma once
// The real menu with its reward buttons, opened on a save with chosen claim times, and helpers
// that claim through the pointer as a player does.
#include <string>

#include "engine/device/clock.h"
#include "engine/ui/button.h"
#include "game/core/player_pref_manager.h"
#include "game/economy/button_daily_reward.h"
#include "game/economy/button_reward_streal.h"
#include "game/economy/button_shop.h"
#include "tests/game/home/menu_fixture.h"

namespace economytest {

class RewardsTest : public hometest::MenuTest {
  protected:
    static constexpr std::int64_t kHour = 3600;
    static constexpr std::int64_t kDay = 24 * kHour;

    // The claim time under `key` written as the game writes it, `ago` seconds before the clock.
    void ClaimedAgo(const char* key, std::int64_t ago) {
        h.settings.SetString(key, engine::FormatGeneralDateTime(h.clock.Now().AddSeconds(-ago)));
    }
    // Moves the device clock, as time passing between two visits.
    void Later(std::int64_t seconds) { h.clock.Set(h.clock.Now().AddSeconds(seconds)); }

    static constexpr const char* kDaily = "PopupManager/PopupDailyReward";
    static constexpr const char* kStreak = "PopupManager/PopupRewardStreal";
    static constexpr const char* kShop = "PopupManager/PopupShop";
    static constexpr const char* kSide = "MenuCanvas/TabMain/SideButtons";

    bool Interactable(const std::string& path) {
        engine::GameObject* obj = Find(path);
        auto* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
        return button && button->IsInteractable();
    }
    float Gold() { return Data().playerData.gold; }
    game::PlayerData Saved() {
        game::PlayerData saved;
        game::FromJson(h.settings.GetString(game::PlayerPrefManager::PlayerData), saved);
        return saved;
    }
    // The reward events logged with `name` as their flag.
    std::size_t VideoEvents(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : h.fakes.analytics->events)
            if (e.name == "event_video" && e.Int(name)) ++n;
        return n;
    }
    // A rewarded advert ready, watched to its reward when shown.
    void AdvertReady() { h.fakes.ads->ready = true; }
    void AdvertWatched() {
        h.fakes.ads->ReportRewardReceived();
        h.fakes.ads->ReportClosed(2);
        h.RunFrames(4);
    }
};

}  // namespace economytest
