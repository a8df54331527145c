#pragma once
// The real game booted headlessly into the gameplay scene at a chosen level, with level files of
// the test's own when it gives some, and helpers to draw strokes and read what the player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/math/vec.h"
#include "engine/settings/settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/audio_manager.h"
#include "game/core/data_manager.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/player.h"
#include "game/levels/level_info.h"
#include "game/levels/level_library.h"
#include "game/scenes.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/support/harness.h"
#include "tools/level_tool/level_check.h"

namespace gameplaytest {

using engine::Vec2;

// Points through the corners, about `step` apart, as a finger is sampled.
inline std::vector<Vec2> Stroke(std::initializer_list<Vec2> corners, float step = 0.2f) {
    return leveltool::Sampled(std::vector<Vec2>(corners), step);
}

// A Girl at (0, -2) whose goal is at (0, 2): a straight stroke wins it. A plain walk to the
// goal whatever level number it is copied to.
inline const char* kOneGirlLevel = R"({
  "variant": "plain",
  "characters": [{"playerType": "Girl", "position": [0, -2]}],
  "goals": [{"kind": "Girl", "position": [0, 2]}],
  "solution": [{"character": 0, "stroke": [
    [0, -1.8], [0, -1.5], [0, -1.2], [0, -0.9], [0, -0.6], [0, -0.3], [0, 0],
    [0, 0.3], [0, 0.6], [0, 0.9], [0, 1.2], [0, 1.5], [0, 1.8]]}]
})";

inline std::vector<Vec2> OneGirlStroke() {
    return Stroke({{0, -1.8f}, {0, 1.8f}}, 0.3f);
}

inline nlohmann::json JsonPoint(Vec2 p) {
    return nlohmann::json::array({p.x, p.y});
}

// A small level written in a line or two: characters, goals and whatever else, with a straight
// stored stroke per character to its first goal (the file format wants one). A plain level
// wherever it is copied to, unless it sets its variant.
class LevelText {
  public:
    LevelText& Character(const char* kind, Vec2 at,
                         nlohmann::json extra = nlohmann::json::object()) {
        extra["playerType"] = kind;
        extra["position"] = JsonPoint(at);
        level_["characters"].push_back(extra);
        return *this;
    }
    LevelText& Goal(const char* kind, Vec2 at) {
        level_["goals"].push_back({{"kind", kind}, {"position", JsonPoint(at)}});
        return *this;
    }
    LevelText& Set(const char* member, nlohmann::json value) {
        level_[member] = std::move(value);
        return *this;
    }
    LevelText& Add(const char* list, nlohmann::json item) {
        level_[list].push_back(std::move(item));
        return *this;
    }
    std::string Text() const {
        nlohmann::json level = level_;
        if (!level.contains("variant")) level["variant"] = "plain";
        for (std::size_t i = 0; i < level["characters"].size(); ++i) {
            const auto& c = level["characters"][i];
            const std::string kind = c.value("goalChoose", c["playerType"].get<std::string>());
            nlohmann::json goals = level.value("goals", nlohmann::json::array());
            for (const char* list : {"toilets", "fires"})
                for (const auto& g : level.value(list, nlohmann::json::array())) goals.push_back(g);
            for (const auto& g : goals) {
                if (g["kind"] != kind) continue;
                level["solution"].push_back(
                    {{"character", i}, {"stroke", {c["position"], g["position"]}}});
                break;
            }
        }
        return level.dump();
    }

  private:
    nlohmann::json level_ = nlohmann::json::object();
};

// Two Girls side by side, each below a goal of her own.
inline std::string TwoGirlsLevel() {
    return LevelText()
        .Character("Girl", {-1, -2})
        .Character("Girl", {1, -2})
        .Goal("Girl", {-1, 2})
        .Goal("Girl", {1, 2})
        .Text();
}

class GameplayTest : public ::testing::Test {
  protected:
    // Files of the test's own, level_01.json upwards; used by the next Boot.
    void UseLevels(const std::vector<std::string>& texts) {
        std::filesystem::create_directories(folder.Path() / "levels");
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::string name = (i < 9 ? "level_0" : "level_") + std::to_string(i + 1) + ".json";
            std::ofstream(folder.Path() / "levels" / name) << texts[i];
        }
        game::SetLevelsDir((folder.Path() / "levels").string());
    }
    void UseLevel(const std::string& text, int copies = 1) {
        UseLevels(std::vector<std::string>(std::size_t(copies), text));
    }

    // Boots with `level` reached and `chapter` as "ChapterUnlock"; `replay` picks an earlier
    // level as the level list does. Runs the first frame, in which the level starts.
    void Boot(int level = 1, int chapter = 0, int replay = 0, bool hard = false) {
        game::PlayerData data;
        data.level = level;
        h.settings.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(data));
        h.settings.SetInt(game::PlayerPrefManager::ChapterUnlock, chapter);
        ASSERT_TRUE(h.Boot()) << h.error();
        // From level 4 on (or once a remote fetch has been taken up) the splash opens the menu;
        // these tests play the level.
        if (h.runtime().activeScene() != game::kSceneGameplay)
            h.runtime().LoadSceneNow(game::kSceneGameplay);
        game::DataManager::Instance->LevelCurrent = replay;
        game::DataManager::Instance->isLevelHard = hard;
        h.RunFrames(1);
        ASSERT_NE(game::GameManager::Instance, nullptr);
    }

    game::GameManager& level() { return *game::GameManager::Instance; }
    game::Player& character(int i) { return *level().players.at(std::size_t(i)); }

    void Draw(const std::vector<Vec2>& points) { h.Drag(points); }

    // The stored solution of the level in front, stroke by stroke.
    void PlaySolution() {
        const game::GameManager& gm = level();
        ASSERT_GE(gm.id, 1);
        auto* info = gm.listLevels.at(std::size_t(gm.id - 1))->GetComponent<game::LevelInfo>();
        ASSERT_NE(info, nullptr) << "level " << gm.id << " has no stored solution";
        // A camera introduction takes no strokes while it runs.
        ASSERT_TRUE(h.RunUntil([&] { return !level().isIntroRunning(); }, 5));
        for (const game::LevelStroke& stroke : info->solution) {
            Draw(stroke.points);
            h.RunFrames(1);
        }
    }

    // The world y of the level title's lower edge, as the scene lays it out on the screen.
    float TitleBottomY() {
        auto* rect = level().txtLevel->GetComponent<engine::RectTransform>();
        return engine::Camera::main()->ScreenToWorldPoint(rect->GetWorldCorners()[0]).y;
    }

    static bool PopupOpen(game::PopupType type) {
        if (!game::PopupManager::Instance) return false;
        engine::GameObject* popup = game::PopupManager::Instance->FindPopup(type);
        return popup && popup->activeInHierarchy();
    }
    static bool VictoryOpen() { return PopupOpen(game::PopupType::PopupVictory); }
    static bool LoseOpen() { return PopupOpen(game::PopupType::PopupLose); }

    int Played(std::string game::AudioManager::*slot) const {
        return h.audio.Count(engine::HeadlessAudio::Kind::OneShot,
                             game::AudioManager::Instance->*slot);
    }
    std::size_t Logged(const std::string& event) const { return h.fakes.analytics->Count(event); }

    quillory_test::TempFolder folder;
    testsupport::Harness h;
};

}  // namespace gameplaytest
