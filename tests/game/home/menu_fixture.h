#pragma once
// The real game booted headlessly and taken to the menu with a chosen save, and helpers to tap
// the menu's controls through the pointer and read what the player sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/chapter_data.h"
#include "game/core/data_manager.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/home/menu_manager.h"
#include "game/home/tab_control.h"
#include "game/home/tab_main.h"
#include "game/scenes.h"
#include "tests/support/harness.h"

namespace hometest {

struct MenuSave {
    int level = 4;
    float gold = 0;
    int firstOpen = 1;
    int optionLogic = 0;
    int chapterUnlock = 0;
    int chapterBuilding = 0;
    bool isWin = false;
    std::vector<int> chapterLevels;  // levels won per chapter, from chapter 0
    std::vector<int> chapterStars;
    int stickersOwned = 0;
    // False: the daily reward, streak and free gold were just claimed, so none opens by itself.
    bool rewardsWaiting = false;
};

class MenuTest : public ::testing::Test {
  protected:
    // Boots with the save, then opens the menu as a scene change does and runs its first frame.
    void OpenMenu(const MenuSave& save = {}) {
        game::PlayerData player;
        player.level = save.level;
        player.gold = save.gold;
        for (int i = 0; i < save.stickersOwned; ++i) player.brushesId.push_back(i + 1);
        h.settings.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(player));
        h.settings.SetInt(game::PlayerPrefManager::First_Open, save.firstOpen);
        h.settings.SetInt(game::PlayerPrefManager::OptionLogic, save.optionLogic);
        h.settings.SetInt(game::PlayerPrefManager::ChapterUnlock, save.chapterUnlock);
        h.settings.SetInt(game::PlayerPrefManager::ChapterBuilding, save.chapterBuilding);
        if (!save.rewardsWaiting)
            for (const char* key :
                 {game::PlayerPrefManager::TimeDailyReward, game::PlayerPrefManager::TimeGoldClaim,
                  game::PlayerPrefManager::TimeRewardStreal})
                h.settings.SetString(key, engine::FormatGeneralDateTime(h.clock.Now()));
        h.fakes.remoteConfig->fetchAnswers = false;  // "OptionLogic" stays as saved
        ASSERT_TRUE(h.Boot()) << h.error();
        auto& chapters = game::DataManager::Instance->listChapterData;
        for (std::size_t i = 0; i < save.chapterLevels.size(); ++i)
            chapters.at(i).level = save.chapterLevels[i];
        for (std::size_t i = 0; i < save.chapterStars.size(); ++i)
            chapters.at(i).star = save.chapterStars[i];
        game::DataManager::isWin = save.isWin;
        Data().LevelCurrent = 3;  // a level picked from the list before going home
        Reopen();
    }
    void Reopen() {
        h.runtime().LoadSceneNow(game::kSceneMenu);
        h.RunFrames(1);
        ASSERT_NE(game::MenuManager::Instance, nullptr);
    }

    static engine::GameObject* Find(const std::string& path) {
        return engine::GameObject::FindPath(path);
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* obj = Find(path);
        return obj && obj->activeInHierarchy();
    }
    // A tap through the pointer, as a player's finger.
    void Tap(const std::string& path) { ASSERT_TRUE(h.TapObject(path)) << path; }
    static engine::Vec2 Anchored(engine::GameObject* obj) {
        return obj->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    static std::string TextOf(const std::string& path) {
        engine::GameObject* obj = Find(path);
        auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    static bool PopupOpen(game::PopupType type) {
        auto* popups = game::PopupManager::Instance;
        engine::GameObject* popup = popups ? popups->FindPopup(type) : nullptr;
        return popup && popup->activeInHierarchy();
    }

    static game::DataManager& Data() { return *game::DataManager::Instance; }
    static game::MenuManager& Menu() { return *game::MenuManager::Instance; }
    static game::TabControl& Tabs() { return *game::TabControl::Instance; }
    static game::TabMain& Map() { return *game::TabMain::Instance; }
    int Stored(const char* key) { return h.settings.GetInt(key); }
    float SavedGold() {
        game::PlayerData saved;
        game::FromJson(h.settings.GetString(game::PlayerPrefManager::PlayerData), saved);
        return saved.gold;
    }

    static constexpr const char* kPlay = "MenuCanvas/TabMain/ButtonPlay";
    static constexpr const char* kIconMain = "MenuCanvas/TabControl/IconMain";
    static constexpr const char* kIconBuilding = "MenuCanvas/TabControl/IconLeft";
    static constexpr const char* kIconCollection = "MenuCanvas/TabControl/IconRight";

    testsupport::Harness h;
};

}  // namespace hometest
