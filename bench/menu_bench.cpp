// The menu scene headlessly, its game side: one frame of the menu standing still, one frame while
// its tabs are being switched (icon, zoom and page tweens running), and the scene's build with its
// first frame. What drawing it costs the offscreen front end prints at the end of a run
// (`--offscreen --run-seconds 20`: "drawing N ms a frame").
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/booted_game.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "game/core/player_data.h"
#include "game/home/menu_manager.h"
#include "game/home/tab_control.h"
#include "game/scenes.h"

namespace {

// The player a returning launch opens the menu for.
game::PlayerData Returning() {
    game::PlayerData data;
    data.level = 5;
    data.gold = 1200;
    return data;
}

// The game booted past its splash into the menu, as a returning player's launch is.
class Menu : public bench::BootedGame {
  public:
    Menu() : BootedGame(Returning(), true) {
        for (int i = 0; i < 600 && !game::MenuManager::Instance; ++i) Step();
        for (int i = 0; i < 120; ++i) Step();  // the clouds open, the automatic checks pass
    }
    // Nobody touches the menu.
    void Step() { BootedGame::Step(engine::PointerState{}); }
    bool ok() const { return game::MenuManager::Instance != nullptr; }
};

// Objects of the scene now loaded, for the reader to see what a frame walks.
int SceneObjects() {
    int count = 0;
    std::vector<const engine::GameObject*> open(engine::World::Get().roots().begin(),
                                                engine::World::Get().roots().end());
    while (!open.empty()) {
        const engine::GameObject* obj = open.back();
        open.pop_back();
        ++count;
        for (const engine::GameObject* child : obj->children()) open.push_back(child);
    }
    return count;
}

void BM_MenuFrameIdle(benchmark::State& state) {
    Menu menu;
    if (!menu.ok()) return state.SkipWithError("the menu did not open");
    for (auto _ : state) menu.Step();
    state.counters["objects"] = SceneObjects();
}
BENCHMARK(BM_MenuFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameSwitchingTabs(benchmark::State& state) {
    Menu menu;
    if (!menu.ok()) return state.SkipWithError("the menu did not open");
    int frame = 0;
    const int order[] = {game::TabControl::Building, game::TabControl::Collection,
                         game::TabControl::Home};
    for (auto _ : state) {
        // A switch every half second: its tweens run for most frames.
        if (frame % 30 == 0) game::TabControl::Instance->SwitchTab(order[(frame / 30) % 3]);
        ++frame;
        menu.Step();
    }
}
BENCHMARK(BM_MenuFrameSwitchingTabs)->Unit(benchmark::kMicrosecond);

void BM_MenuSceneLoad(benchmark::State& state) {
    Menu menu;
    if (!menu.ok()) return state.SkipWithError("the menu did not open");
    for (auto _ : state) {
        menu.runtime->LoadSceneNow(game::kSceneMenu);
        menu.Step();
    }
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
