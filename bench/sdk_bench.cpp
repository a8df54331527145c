#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "sdk/desktop/desktop_analytics.h"

namespace {

// One iteration is one structured event; every 20th iteration ends a frame, whose Pump writes
// the frame's batch in one transaction, so the time per iteration is the amortised cost of an
// event including its share of the write.
void BM_AnalyticsLogEventBatch(benchmark::State& state) {
    constexpr int kEventsPerFrame = 20;
    const auto dir =
        std::filesystem::temp_directory_path() / ("quillory-sdk-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        auto queue = std::make_shared<sdk::CallbackQueue>();
        sdk::desktop::DesktopAnalytics analytics(dir / "analytics.db", queue);
        std::int64_t level = 1;
        int inFrame = 0;
        for (auto _ : state) {
            analytics.LogEvent(
                "reward_daily",
                {{"level", level}, {"in_x2gold", 200}, {"action", 4}, {"source", "popup_daily"}});
            if (++inFrame == kEventsPerFrame) {
                queue->Pump();
                inFrame = 0;
                ++level;
            }
        }
        queue->Pump();
        if (!analytics.Writable()) state.SkipWithError("analytics log not writable");
    }
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyticsLogEventBatch);

}  // namespace
