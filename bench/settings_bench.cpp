#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/settings/sqlite_settings.h"

namespace {

// One durable SetInt: the cost every saved record or setting pays on the frame that saves it.
void BM_SettingsDurableWrite(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quillory-settings-bench-" + std::to_string(getpid()));
    std::string error;
    auto store = engine::SqliteSettings::Open((folder / "settings.db").string(), &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    int value = 0;
    for (auto _ : state) {
        // Alternating values, so every write changes the row.
        store->SetInt("Gold", value);
        value ^= 1;
    }
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsDurableWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
