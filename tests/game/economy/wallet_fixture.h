#pragma once
// A screen with the gold counter built from its template over a player's saved records, on the
// bare runtime: what a spending screen shows.
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"
#include "game/economy/button_gold.h"
#include "tests/game/core/core_fixture.h"

namespace economytest {

class WalletTest : public coretest::CoreTest {
  protected:
    // The saved balance, then the counter on a canvas; one frame runs, in which it shows.
    void Screen(float gold) {
        game::PlayerData data;
        data.gold = gold;
        store.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(data));
        engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        counter = AddCounter();
        Frames(1);
    }
    game::ButtonGold* AddCounter() {
        engine::GameObject* obj =
            engine::Instantiate(engine::Resources::Load("UI/ButtonGold"), canvas);
        return obj ? obj->GetComponent<game::ButtonGold>() : nullptr;
    }

    float Balance() const { return game::DataManager::Instance->playerData.gold; }
    float SavedBalance() const {
        game::PlayerData saved;
        game::FromJson(store.GetString(game::PlayerPrefManager::PlayerData), saved);
        return saved.gold;
    }
    const std::string& Figure() const { return counter->txtGold->text; }

    // Each change of the figure over `frames` frames, with the frame (counted from 1) it came in.
    std::vector<std::pair<int, std::string>> Watch(int frames) {
        std::vector<std::pair<int, std::string>> shown;
        std::string last = Figure();
        for (int f = 1; f <= frames; ++f) {
            Frames(1);
            if (Figure() != last) shown.emplace_back(f, last = Figure());
        }
        return shown;
    }
    int Coins() const { return audio.Count(engine::HeadlessAudio::Kind::OneShot, "coin"); }

    engine::GameObject* canvas = nullptr;
    game::ButtonGold* counter = nullptr;
};

}  // namespace economytest
