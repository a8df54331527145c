#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/settings/sqlite_settings.h"

namespace {

// A store in a folder of its own, removed after the benchmark.
struct BenchStore {
    explicit BenchStore(const char* name)
        : folder(std::filesystem::temp_directory_path() /
                 (std::string(name) + "-" + std::to_string(getpid()))) {
        store = engine::SqliteSettings::Open((folder / "settings.db").string(), &error);
    }
    ~BenchStore() {
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::string error;
    std::unique_ptr<engine::SqliteSettings> store;
};

// One SetInt and the end of its frame: the cost of a frame that saves one setting.
void BM_SettingsDurableWrite(benchmark::State& state) {
    BenchStore bench("quillory-settings-bench");
    if (!bench.store) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    int value = 0;
    for (auto _ : state) {
        // Alternating values, so every write changes the row.
        bench.store->SetInt("Gold", value);
        bench.store->EndFrame();
        value ^= 1;
    }
}
BENCHMARK(BM_SettingsDurableWrite)->Unit(benchmark::kMicrosecond);

// The frame of a win's Next: the player record, the chapter record and the chapter index are
// written, then the frame ends. All three reach the disk in one transaction with one sync.
void BM_SettingsDurableFrame(benchmark::State& state) {
    BenchStore bench("quillory-settings-frame-bench");
    if (!bench.store) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    const std::string player =
        R"({"level":LEVEL,"girlId":[1,2,3],"bookBoyId":[],"footballId":[],"brushesId":[1,2],)"
        R"("girlCur":2,"bookBoyCur":0,"footballCur":0,"brushUsed":1,"gold":GOLD,)"
        R"("unlockSticker":0,"dailyRwdsCur":3,"rewardStreal":1,"star":0,"starMissed":0,)"
        R"("numOfVideoSkin":0,"bigPieces":1,"bigGiftPieces":0})";
    int level = 1;
    for (auto _ : state) {
        ++level;
        bench.store->SetString("PlayerData", player + std::to_string(level));
        bench.store->SetString("ChapterData_0",
                               R"({"id":1,"level":)" + std::to_string(level) +
                                   R"(,"piecesUnlock":6,"numLevel":6,"name":"Sunny Start"})");
        bench.store->SetInt("ChapterUnlock", level % 7);
        bench.store->EndFrame();
    }
    state.counters["writes"] = benchmark::Counter(3.0 * double(state.iterations()));
}
BENCHMARK(BM_SettingsDurableFrame)->Unit(benchmark::kMicrosecond);

// Frames that each write a key while another program holds the file's write lock: the cost a
// locked store adds to a frame, its tries spaced out while the lock lasts.
void BM_SettingsFrameWhileLocked(benchmark::State& state) {
    BenchStore bench("quillory-settings-locked-bench");
    sqlite3* other = nullptr;
    if (!bench.store || sqlite3_open((bench.folder / "settings.db").c_str(), &other) != SQLITE_OK ||
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot lock the store");
        sqlite3_close(other);
        return;
    }
    int value = 0;
    for (auto _ : state) {
        bench.store->SetInt("Gold", ++value);
        bench.store->EndFrame();
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_SettingsFrameWhileLocked)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
