// The levels headlessly: one frame of the busiest level while its characters walk, and one of
// the level with the most monsters and cars on the move (each target under 0.1 ms), and the six
// chapter-one stored solutions played back to back through the pointer
// (reported as how many times faster than real time; target 500x or more). Also the first level
// left alone: its frame, and the digest a window takes of it each frame to find it unchanged.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

#include "app/autoplay.h"
#include "app/desktop/frame_renderer.h"
#include "app/desktop/letterbox.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/device/manual_clock.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/settings/memory_settings.h"
#include "engine/time/time.h"
#include "game/boot.h"
#include "game/core/data_manager.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/levels/level_library.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kLevels = 6;

// The game booted as the front end boots it, with no outside services.
class Game {
  public:
    explicit Game(int level) {
        engine::SetLogSink([](const std::string&) {});  // the autoplay's lines, once a level
        game::ResetStatics();
        game::PlayerData data;
        data.level = level;
        settings.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(data));
        engine::Platform platform{&settings, &prefs, &clock, &device, &audio};
        runtime.emplace(platform);
        game::Boot(*runtime, services);
    }
    ~Game() {
        runtime.reset();
        game::ResetStatics();
        engine::SetLogSink(nullptr);
    }
    void Step() { Step(autoplay.Next()); }
    void Step(const engine::PointerState& pointer) {
        services.Pump();
        runtime->Step(kFrame, pointer);
        clock.Advance(kFrame);
    }
    // Plays on until `done` holds; false after `maxFrames`.
    template <class F>
    bool StepUntil(F done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // The level played again from its start, as a replay does.
    void Reload(int level) {
        game::DataManager::Instance->playerData.level = level;
        runtime->RequestScene("Gameplay");
        Step();
    }
    static game::GameManager& Level() { return *game::GameManager::Instance; }

    engine::MemorySettings settings, prefs;
    engine::ManualClock clock{engine::LocalDateTime{2026, 12, 22, 9, 0, 0}};
    engine::Device device;
    engine::HeadlessAudio audio;
    sdk::Services services;
    std::optional<engine::Runtime> runtime;
    app::Autoplay autoplay;
};

// The level with the most characters, then the most trigger boxes.
int BusiestLevel() {
    Game game(1);
    game.Step();
    int best = 1;
    std::size_t bestCharacters = 0, bestBoxes = 0;
    const auto& levels = Game::Level().listLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::size_t characters = 0;
        for (engine::GameObject* child : levels[i]->children())
            if (child->tag == "Player") ++characters;
        const std::size_t boxes =
            levels[i]->GetComponentsInChildren<engine::BoxCollider2D>(true).size();
        if (characters > bestCharacters || (characters == bestCharacters && boxes > bestBoxes)) {
            best = int(i) + 1;
            bestCharacters = characters;
            bestBoxes = boxes;
        }
    }
    return best;
}

// The level with the most monsters and platforms.
int MostMoversLevel() {
    Game game(1);
    game.Step();
    int best = 1;
    std::size_t bestMovers = 0;
    const auto& levels = Game::Level().listLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::size_t movers = 0;
        for (engine::GameObject* child : levels[i]->children())
            if (child->tag == "Monster") ++movers;
        if (movers > bestMovers) {
            best = int(i) + 1;
            bestMovers = movers;
        }
    }
    return best;
}

void WalkingFrame(benchmark::State& state, int level) {
    Game game(level);
    auto walking = [] { return Game::Level().countMove > 0 && Game::Level().count == 0; };
    game.StepUntil(walking);
    for (auto _ : state) {
        if (!walking()) {
            game.Reload(level);
            game.StepUntil(walking);
        }
        const auto start = std::chrono::steady_clock::now();
        game.Step();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetLabel("level " + std::to_string(level));
}

void BM_BusiestLevelWalkingFrame(benchmark::State& state) {
    WalkingFrame(state, BusiestLevel());
}
BENCHMARK(BM_BusiestLevelWalkingFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Monsters on their paths and platforms on their tweens, while the characters walk by them.
void BM_MostMoversWalkingFrame(benchmark::State& state) {
    WalkingFrame(state, MostMoversLevel());
}
BENCHMARK(BM_MostMoversWalkingFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each level from its start to the victory popup, solution drawn by the autoplay.
void BM_SixSolutionsBackToBack(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    int wins = 0;
    for (auto _ : state) {
        Game game(1);
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        for (int level = 1; level <= kLevels; ++level) {
            if (level > 1) game.Reload(level);
            const int before = engine::Time::frameCount;
            const bool ended = game.StepUntil([] { return Game::Level().count > 0; });
            // On to the popup's wait, as a player sees it.
            for (int i = 0; i < 60; ++i) game.Step();
            frames += engine::Time::frameCount - before;
            if (ended && Game::Level().isWin) ++wins;
        }
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames * kFrame;
    }
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["wins_per_run"] = double(wins) / double(state.iterations());
}
BENCHMARK(BM_SixSolutionsBackToBack)->Unit(benchmark::kMillisecond);

// The first level with nobody touching it, two seconds after it came up.
void IdleIn(Game& game) {
    game.StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Gameplay"; });
    for (int i = 0; i < 120; ++i) game.Step(engine::PointerState{});
}

// Times `call` once an iteration. Between a window's frames other programs run and push its
// memory out of the caches: with range(0) 1 they are emptied first (a sweep over more memory
// than they hold), as the window mostly meets them.
template <class F>
void TimeEach(benchmark::State& state, F call) {
    std::vector<std::uint64_t> sweep(state.range(0) ? 8 << 20 : 0);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < sweep.size(); i += 8) sum += ++sweep[i];
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    benchmark::DoNotOptimize(sum);
}

void BM_IdleLevelFrame(benchmark::State& state) {
    Game game(1);
    IdleIn(game);
    TimeEach(state, [&] { game.Step(engine::PointerState{}); });
}
BENCHMARK(BM_IdleLevelFrame)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleLevelFrame)
    ->Arg(1)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The digest a window takes of that level each frame to find it unchanged.
void BM_IdleLevelDigest(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    const std::string artDir = std::string(QUILLORY_CONTENT_DIR) + "/art";
    std::string error;
    auto manifest = app::desktop::LoadArtManifest(artDir + "/manifest.json", &error);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!manifest || !renderer) {
        state.SkipWithError(("no offscreen renderer: " + error).c_str());
        return;
    }
    {
        app::desktop::SpriteCache sprites(renderer, *manifest, artDir);
        app::desktop::TextCache texts(renderer);
        texts.Open(&error);
        app::desktop::FrameRenderer frames(renderer, *manifest, sprites, texts,
                                           SDL_PIXELFORMAT_ARGB8888);
        Game game(1);
        IdleIn(game);
        const app::desktop::Letterbox box = app::desktop::Letterbox::Fit(540, 960);
        TimeEach(state, [&] { benchmark::DoNotOptimize(frames.Fingerprint(box)); });
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
}
BENCHMARK(BM_IdleLevelDigest)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleLevelDigest)
    ->Arg(1)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
