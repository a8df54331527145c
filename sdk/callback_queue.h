#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace sdk {

// Answers of the outside services wait here until the frame loop delivers them, so a callback
// never runs inside the call that asked for it and always runs on the main thread. The services
// of one bundle share one queue; the frame loop pumps it once per frame.
class CallbackQueue {
  public:
    // Runs fn at the frames-th Pump from now; 1 (or less) means the next Pump. Entries due in the
    // same Pump run in the order they were posted. A callback posted while pumping waits at least
    // until the next Pump.
    void Post(const void* owner, std::function<void()> fn, int frames = 1);
    // Forgets every pending callback of owner, even one due later in the Pump now running. An
    // implementation calls it when it goes away, so nothing reaches a destroyed object.
    void Drop(const void* owner);
    void Pump();
    std::size_t Pending() const { return entries_.size(); }
    // Pumps done so far.
    std::uint64_t Frame() const { return frame_; }

  private:
    struct Entry {
        std::uint64_t due = 0;
        const void* owner = nullptr;
        std::function<void()> fn;
    };
    std::vector<Entry> entries_;  // in posting order
    std::vector<Entry> running_;  // the batch of the Pump now running
    std::uint64_t frame_ = 0;
    bool pumping_ = false;
};

}  // namespace sdk
