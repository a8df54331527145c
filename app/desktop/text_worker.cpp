/*
 * Renders queued labels on one background thread and keeps the results until they are collected.
 * Ask fills the queue, Run empties it into `done_`, and Take hands that list over. One mutex
 * guards the queue, the results and both flags, but is released during rendering.
 */
#include "app/desktop/text_worker.h"

#include <algorithm>

namespace app::desktop {

TextWorker::~TextWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Joined without the mutex, which Run needs to finish.
    if (thread_.joinable()) thread_.join();
    for (auto& [ticket, surfaces] : done_) surfaces.Free();
}

void TextWorker::Ask(std::uint64_t ticket, LabelAsk ask) {
    {
        std::lock_guard lock(mutex_);
        asked_.emplace_back(ticket, std::move(ask));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

bool TextWorker::Cancel(std::uint64_t ticket) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(asked_.begin(), asked_.end(),
                           [ticket](const auto& a) { return a.first == ticket; });
    if (it == asked_.end()) return false;
    asked_.erase(it);
    // Dropping the last queued label can be what Wait is waiting for.
    if (asked_.empty() && !busy_) idle_.notify_all();
    return true;
}

std::vector<std::pair<std::uint64_t, LabelSurfaces>> TextWorker::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

void TextWorker::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return asked_.empty() && !busy_; });
}

void TextWorker::Run() {
    // Opened and closed on this thread alone.
    FontSet fonts;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !asked_.empty(); });
        if (stop_) break;
        auto [ticket, ask] = std::move(asked_.front());
        asked_.pop_front();
        // Marks a label that is in neither `asked_` nor `done_`, so Wait does not return early.
        busy_ = true;
        lock.unlock();
        LabelSurfaces surfaces = RenderLabel(fonts, atlas_, ask);
        lock.lock();
        busy_ = false;
        done_.emplace_back(ticket, surfaces);
        if (asked_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace app::desktop
