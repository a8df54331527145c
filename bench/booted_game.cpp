/*
 * Boots the game on in-memory backends and steps it for the benchmarks. The player data is saved
 * before Boot runs, and each step then drives services, runtime and clock in turn. The game's
 * statics are shared by the whole process, so only one BootedGame should exist at a time.
 */
#include "bench/booted_game.h"

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "game/boot.h"
#include "game/core/data_manager.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"

namespace bench {

namespace {
game::PlayerData AtLevel(int level) {
    game::PlayerData data;
    data.level = level;
    return data;
}
}  // namespace

BootedGame::BootedGame(int level) : BootedGame(AtLevel(level), false) {}

BootedGame::BootedGame(const game::PlayerData& data, bool returning) {
    engine::SetLogSink([](const std::string&) {});  // the autoplay's lines, once a level
    game::ResetStatics();
    settings.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(data));
    if (returning) settings.SetInt(game::PlayerPrefManager::First_Open, 1);
    engine::Platform platform{&settings, &prefs, &clock, &device, &audio};
    runtime.emplace(platform);
    game::Boot(*runtime, services);
}

BootedGame::~BootedGame() {
    // Torn down here, not with the other members, so that it ends before the statics are reset and
    // while the log is still silenced.
    runtime.reset();
    game::ResetStatics();
    engine::SetLogSink(nullptr);
}

void BootedGame::Step() {
    Step(autoplay.Next());
}

void BootedGame::Step(const engine::PointerState& pointer) {
    services.Pump();
    runtime->Step(kFrame, pointer);
    // Advanced after the frame, by the same step, so a frame sees the clock as it stood at its
    // start.
    clock.Advance(kFrame);
}

void BootedGame::Reload(int level) {
    game::DataManager::Instance->playerData.level = level;
    runtime->RequestScene("Gameplay");
    Step();
}

int BusiestLevel() {
    BootedGame game(1);
    game.StepUntilPlaying();
    int best = 1;
    std::size_t bestCharacters = 0, bestBoxes = 0;
    const auto& levels = BootedGame::Level().listLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::size_t characters = 0;
        for (engine::GameObject* child : levels[i]->children())
            if (child->tag == "Player") ++characters;
        const std::size_t boxes =
            levels[i]->GetComponentsInChildren<engine::BoxCollider2D>(true).size();
        // Strict comparisons keep the earlier level on a full tie: 3 characters with 8 boxes beat
        // 3 with 5, but not an earlier 3 with 8.
        if (characters > bestCharacters || (characters == bestCharacters && boxes > bestBoxes)) {
            best = int(i) + 1;
            bestCharacters = characters;
            bestBoxes = boxes;
        }
    }
    return best;
}

}  // namespace bench
