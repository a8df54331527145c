#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/core/large_allocator.h"

namespace engine {

// The pairs of boxes that touch, as a hash set of (older slot, newer slot) keys: open addressing
// with linear probing, at most half full. A key carries the mark of the last step that found its
// pair (steps take turns between two marks), so one probe per pair both tells a new pair from one
// still touching and marks it found; the pairs a step did not find are swept out at its end. Its
// memory follows the number of touching pairs, not the number of boxes, and it shrinks again when
// the pairs do.
class TouchSet {
  public:
    // Slots stay far below 2^30, so the top two bits are free for the mark. The two slots of a
    // pair differ, so no key is 0, the empty place.
    static std::uint64_t Key(std::uint32_t olderSlot, std::uint32_t newerSlot) {
        return std::uint64_t(olderSlot) << 32 | newerSlot;
    }

    // Asks for the place of `key` ahead of a Mark: the set of a large scene outgrows the caches,
    // and its keys come in no order.
    void Prefetch(std::uint64_t key) const {
        if (!keys_.empty()) __builtin_prefetch(&keys_[Home(key)]);
    }
    // Makes room for a step that finds `pairs` pairs, so the places asked for ahead stay right.
    void Reserve(std::size_t pairs) {
        if (2 * pairs > keys_.size()) Resize(Wanted(pairs));
    }
    // Records that this step found the pair; true when the previous step had not (an enter).
    // A step finds each pair once.
    bool Mark(std::uint64_t key) {
        if (2 * (count_ + 1) > keys_.size()) Resize(Wanted(count_ + 1));
        ++found_;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            const std::uint64_t k = keys_[i];
            if (k == kEmpty) {
                keys_[i] = key | mark_;
                ++count_;
                return true;
            }
            if ((k & ~kMarks) == key) {
                keys_[i] = key | mark_;
                return false;
            }
        }
    }
    // Forgets the pairs this step did not find, and turns to the next step's mark.
    void EndStep() {
        if (count_ > found_) SweepOutStale();
        found_ = 0;
        mark_ ^= kMarks;
        // Kept while it is no more than four times the size wanted, so a step with a few pairs
        // more or less does not reallocate.
        if (keys_.size() > 4 * Wanted(count_)) Resize(Wanted(count_));
    }
    void Clear() { *this = TouchSet(); }
    // The pairs held: after EndStep, those the step found.
    std::size_t size() const { return count_; }
    std::size_t bytes() const { return keys_.capacity() * sizeof(std::uint64_t); }

  private:
    static constexpr std::uint64_t kEmpty = 0;
    // The two marks are 01 and 10 in the top two bits; an empty place has neither.
    static constexpr std::uint64_t kMarks = std::uint64_t(3) << 62;
    static constexpr std::uint64_t kFirstMark = std::uint64_t(1) << 62;

    std::size_t Home(std::uint64_t key) const {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    static std::size_t Wanted(std::size_t pairs) {
        std::size_t want = 16;
        while (want < 2 * pairs) want *= 2;
        return want;
    }
    // Set in the top bit when k holds the other mark than this step's: a pair the step did not
    // find. Neither this step's mark nor an empty place sets it.
    std::uint64_t StaleBit(std::uint64_t k) const {
        const std::uint64_t x = k ^ mark_;
        return x & (x << 1);
    }
    void Resize(std::size_t size) {
        LargeVector<std::uint64_t> old(size, kEmpty);
        old.swap(keys_);
        mask_ = size - 1;
        shift_ = 64 - unsigned(std::countr_zero(size));
        for (std::uint64_t k : old) {
            if (k == kEmpty) continue;
            std::size_t i = Home(k & ~kMarks);
            while (keys_[i] != kEmpty) i = (i + 1) & mask_;
            keys_[i] = k;
        }
    }
    // One pass in place order; stale keys are few, so a block of eight holding none is passed by
    // in a few instructions. Each stale key is taken out by moving the later keys of its run back
    // into the gap where their probe allows (so no lookup loses its way, and no tombstones are
    // left). A key only moves back, into the place looked at (which is then looked at again), a
    // place not reached yet, or, for a run that wraps round the end, a place at the start already
    // swept, coming from there too: every stale key is met.
    void SweepOutStale() {
        constexpr std::size_t kBlock = 8;  // the table is at least 16 long, a power of two
        for (std::size_t b = 0, n = keys_.size(); b < n; b += kBlock) {
            std::uint64_t any = 0;
            for (std::size_t i = b; i < b + kBlock; ++i) any |= StaleBit(keys_[i]);
            if (!(any >> 63)) continue;
            for (std::size_t i = b; i < b + kBlock; ++i)
                while (StaleBit(keys_[i]) >> 63) EraseAt(i);
        }
    }
    // The run ends at an empty place (the table is at most half full).
    void EraseAt(std::size_t gap) {
        for (std::size_t j = gap;;) {
            j = (j + 1) & mask_;
            const std::uint64_t k = keys_[j];
            if (k == kEmpty) break;
            const std::size_t home = Home(k & ~kMarks);
            // k stays when its home lies cyclically in (gap, j]: moving it before its home would
            // hide it from its own probe.
            const bool stays = gap <= j ? (gap < home && home <= j) : (gap < home || home <= j);
            if (stays) continue;
            keys_[gap] = k;
            gap = j;
        }
        keys_[gap] = kEmpty;
        --count_;
    }

    LargeVector<std::uint64_t> keys_;
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
    std::size_t count_ = 0;  // keys held, stale ones included until the sweep
    std::size_t found_ = 0;  // pairs this step found so far
    std::uint64_t mark_ = kFirstMark;
};

}  // namespace engine
