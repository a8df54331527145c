#pragma once
// What the window's frames cost, for the line logged when a run ends: the work of each frame
// (events, the game's step, drawing and present; not the wait for the next frame), how much
// of it was drawing, and the processor time used once the first frame was up.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace app::desktop {

class FrameStats {
  public:
    // One frame: its whole work and the part spent drawing (present included), in seconds.
    void Add(double workSeconds, double drawSeconds, bool presented);
    // Processor seconds (all threads) used so far, read when the first frame is up and at the end.
    static double ProcessCpuSeconds();
    void StartCpu();

    std::int64_t frames() const { return std::int64_t(work_.size()); }
    std::int64_t presented() const { return presented_; }
    // The work of the frame at that fraction of the sorted frames (0.5 the median).
    double WorkPercentile(double fraction) const;
    // Frames whose work took longer than a 60 Hz frame.
    std::int64_t SlowFrames(double limitSeconds = 1.0 / 60) const;
    double MeanDrawSeconds() const;

    // "1197 frames in 20.011 s, 59.8 fps; a frame's work 0.9 ms median, 3.1 ms at the 99th
    // percentile, 2 over 16.7 ms; drawing 0.6 ms a frame (present included), 310 presented;
    // CPU 6.1% of a core and 59.9 fps since the first frame"
    std::string Summary(double wallSeconds) const;

  private:
    std::vector<float> work_;
    double drawTotal_ = 0;
    std::int64_t presented_ = 0;
    double cpuStart_ = -1;
    std::chrono::steady_clock::time_point cpuWallStart_;
};

}  // namespace app::desktop
