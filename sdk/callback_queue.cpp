#include "sdk/callback_queue.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace sdk {

void CallbackQueue::Post(const void* owner, std::function<void()> fn, int frames) {
    if (!fn) return;
    entries_.push_back(
        {frame_ + static_cast<std::uint64_t>(std::max(frames, 1)), owner, std::move(fn)});
}

void CallbackQueue::Drop(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    // The running batch may not shrink under the loop in Pump; clearing the function is enough.
    for (Entry& e : running_) {
        if (e.owner == owner) e.fn = nullptr;
    }
}

void CallbackQueue::Pump() {
    if (pumping_) {
        assert(!"CallbackQueue::Pump called from inside a callback");
        std::fputs("SDK: CallbackQueue::Pump called from inside a callback, ignored\n", stderr);
        return;
    }
    ++frame_;
    // Every pending entry was due at a later frame, so what is due now is due exactly now, and
    // the stable partition keeps posting order.
    auto notDue = std::stable_partition(entries_.begin(), entries_.end(),
                                        [this](const Entry& e) { return e.due <= frame_; });
    if (notDue == entries_.begin()) return;
    running_.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(notDue));
    entries_.erase(entries_.begin(), notDue);
    pumping_ = true;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (!running_[i].fn) continue;
        auto fn = std::move(running_[i].fn);
        running_[i].fn = nullptr;
        fn();
    }
    running_.clear();
    pumping_ = false;
}

}  // namespace sdk
