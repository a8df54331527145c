/*
 * Keeps one work time per frame plus running totals for drawing and presents, and turns them into
 * a line of text at the end. Add only appends and sums, so the sorting and counting are left to
 * the moment a figure is asked for. StartCpu sets the baseline for the processor figures and has
 * to run before Summary for them to appear.
 */
#include "app/desktop/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app::desktop {

void FrameStats::Add(double workSeconds, double drawSeconds, bool presented) {
    work_.push_back(float(workSeconds));
    drawTotal_ += drawSeconds;
    presented_ += presented ? 1 : 0;
}

double FrameStats::ProcessCpuSeconds() {
    rusage use{};
    if (getrusage(RUSAGE_SELF, &use) != 0) return 0;
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

void FrameStats::StartCpu() {
    cpuStart_ = ProcessCpuSeconds();
    cpuWallStart_ = std::chrono::steady_clock::now();
}

double FrameStats::WorkPercentile(double fraction) const {
    if (work_.empty()) return 0;
    std::vector<float> sorted = work_;
    // Nearest-rank position: 150 frames at 0.99 give ceil(148.5) - 1 = index 148. The clamp keeps
    // a fraction of 0, which would give -1, on the first element.
    auto at =
        sorted.begin() + std::ptrdiff_t(std::clamp(std::ceil(fraction * double(sorted.size())) - 1,
                                                   0.0, double(sorted.size() - 1)));
    // Puts only the wanted element in its sorted place, which is cheaper than a full sort. It
    // reorders the copy, so work_ stays in frame order.
    std::nth_element(sorted.begin(), at, sorted.end());
    return *at;
}

std::int64_t FrameStats::SlowFrames(double limitSeconds) const {
    return std::count_if(work_.begin(), work_.end(),
                         [limitSeconds](float w) { return w > limitSeconds; });
}

double FrameStats::MeanDrawSeconds() const {
    return work_.empty() ? 0 : drawTotal_ / double(work_.size());
}

std::string FrameStats::Summary(double wallSeconds) const {
    const double wall = std::max(wallSeconds, 1e-9);
    char text[400];
    int n = std::snprintf(
        text, sizeof text,
        "%lld frames in %.3f s, %.3f fps; a frame's work %.2f ms median, %.2f ms at the 99th "
        "percentile, %lld over 16.7 ms; drawing %.3f ms a frame (present included), %lld "
        "presented",
        static_cast<long long>(frames()), wallSeconds, double(frames()) / wall,
        WorkPercentile(0.5) * 1000, WorkPercentile(0.99) * 1000,
        static_cast<long long>(SlowFrames()), MeanDrawSeconds() * 1000,
        static_cast<long long>(presented_));
    const double since =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - cpuWallStart_).count();
    // cpuStart_ is -1 until StartCpu runs. snprintf returns the length it wanted, so n at or above
    // the buffer size means the text was cut and nothing can be appended.
    if (cpuStart_ >= 0 && n > 0 && n < int(sizeof text)) {
        // The first frame (start-up's rasters) is in the figures above, not in these.
        std::snprintf(text + n, sizeof text - std::size_t(n),
                      "; CPU %.1f%% of a core and %.3f fps since the first frame",
                      (ProcessCpuSeconds() - cpuStart_) / std::max(since, 1e-9) * 100,
                      double(std::max<std::int64_t>(frames() - 1, 0)) / std::max(since, 1e-9));
    }
    return text;
}

}  // namespace app::desktop
