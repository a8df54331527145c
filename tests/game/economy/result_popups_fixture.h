#pragma once
// The gameplay scene booted at a level, with the result popups opened as the level controller
// opens them, and their buttons pressed.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/core/popup_manager.h"
#include "game/core/popup_type.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace economytest {

class ResultPopupTest : public gameplaytest::GameplayTest {
  protected:
    // Six one-Girl levels, so every level has a next one.
    void BootAt(int level, int chapter = 0, int replay = 0) {
        UseLevel(gameplaytest::kOneGirlLevel, 6);
        Boot(level, chapter, replay);
    }

    // Opens the popup as the level controller does; it is then `popup`, and its behaviour T is
    // returned.
    template <class T>
    T& Open(game::PopupType type) {
        popup = game::PopupManager::Instance->SpawnPopupResult(type);
        EXPECT_NE(popup, nullptr);
        return *popup->GetComponent<T>();
    }

    // Presses the button at `path` under the popup as a tap would; false when it is not there.
    static bool Click(engine::GameObject* popup, const std::string& path) {
        engine::GameObject* obj = popup->Find(path);
        auto* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
        if (!button) return false;
        button->onClick.Invoke();
        return true;
    }

    // The reward events logged with `name` as their flag.
    std::size_t VideoEvents(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : h.fakes.analytics->events)
            if (e.name == "event_video" && e.Int(name)) ++n;
        return n;
    }
    // The analytics actions logged under `event`, in order.
    std::vector<std::int64_t> Actions(const std::string& event) const {
        std::vector<std::int64_t> out;
        for (const auto& e : h.fakes.analytics->events)
            if (e.name == event)
                if (auto act = e.Int("action")) out.push_back(*act);
        return out;
    }
    int SceneLoads() { return h.runtime().sceneLoadCount(); }
    game::PlayerData& Player() { return game::DataManager::Instance->playerData; }

    engine::GameObject* popup = nullptr;
};

}  // namespace economytest
