// Saving and loading the player record happen on the frame of a change (and at start-up), so
// each must stay far under a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <numeric>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/settings/memory_settings.h"
#include "engine/settings/sqlite_settings.h"
#include "game/boot.h"
#include "game/core/data_manager.h"

namespace {

void FillEveryList(game::PlayerData& p) {
    auto ids = [](int count) {
        std::vector<int> v(std::size_t(count), 0);
        std::iota(v.begin(), v.end(), 1);
        return v;
    };
    p.level = 50;
    p.girlId = ids(6);
    p.bookBoyId = ids(6);
    p.footballId = ids(6);
    p.brushesId = ids(24);
    p.girlCur = 6;
    p.brushUsed = 24;
    p.gold = 123456.5f;
    p.dailyRwdsCur = 6;
    p.rewardStreal = 2;
    p.bigPieces = 5;
    p.bigGiftPieces = 1;
}

// A store of the kind under test, set up and torn down around one benchmark.
struct StoreUnderTest {
    explicit StoreUnderTest(bool onDisk) {
        if (!onDisk) {
            store = std::make_unique<engine::MemorySettings>();
            return;
        }
        folder = std::filesystem::temp_directory_path() /
                 ("quillory-save-bench-" + std::to_string(getpid()));
        store = engine::SqliteSettings::Open((folder / "settings.db").string(), &error);
    }
    ~StoreUnderTest() {
        store.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::string error;
    std::unique_ptr<engine::Settings> store;
};

template <class Body>
void WithFullRecord(benchmark::State& state, Body body) {
    StoreUnderTest under(state.range(0) != 0);
    if (!under.store) {
        state.SkipWithError(under.error.c_str());
        return;
    }
    game::ResetStatics();
    {
        engine::Runtime runtime{engine::Platform{under.store.get(), under.store.get()}};
        auto* data = engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
        FillEveryList(data->playerData);
        data->SavePlayerData();
        body(state, *data);
    }
    game::ResetStatics();
}

void BM_SavePlayerData(benchmark::State& state) {
    WithFullRecord(state, [](benchmark::State& s, game::DataManager& data) {
        for (auto _ : s) {
            data.playerData.gold += 1;  // every save writes a changed text
            data.SavePlayerData();
            engine::Runtime::Current().settings().EndFrame();  // on disk at the frame's end
        }
    });
}

void BM_LoadPlayerData(benchmark::State& state) {
    WithFullRecord(state, [](benchmark::State& s, game::DataManager& data) {
        for (auto _ : s) {
            data.LoadPlayerData();
            benchmark::DoNotOptimize(data.playerData.level);
        }
    });
}

// Argument 0: in-memory store; 1: the SQLite store on disk.
BENCHMARK(BM_SavePlayerData)->ArgName("sqlite")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadPlayerData)->ArgName("sqlite")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
