#pragma once
// Renders labels on a thread of its own, with fonts of its own, so a big outlined label costs a
// window's frame nothing; the frame that collects it only turns its surfaces into textures.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "app/desktop/text_rendering.h"

namespace app::desktop {

class TextWorker {
  public:
    // Glyphs are shared through `atlas`, which outlives the worker.
    explicit TextWorker(GlyphAtlas& atlas) : atlas_(atlas) {}
    // Waits for the label being rendered; what is asked and not begun is dropped.
    ~TextWorker();
    TextWorker(const TextWorker&) = delete;
    TextWorker& operator=(const TextWorker&) = delete;

    // Queues a label; its rendering comes back from Take with `ticket`.
    void Ask(std::uint64_t ticket, LabelAsk ask);
    // Drops a label not begun yet; false when it is rendering or rendered.
    bool Cancel(std::uint64_t ticket);
    // The labels rendered since, the caller owning their surfaces.
    std::vector<std::pair<std::uint64_t, LabelSurfaces>> Take();
    // Until every label asked is rendered (tests, a window's last frame).
    void Wait();

  private:
    void Run();

    GlyphAtlas& atlas_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::pair<std::uint64_t, LabelAsk>> asked_;
    std::vector<std::pair<std::uint64_t, LabelSurfaces>> done_;
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

}  // namespace app::desktop
