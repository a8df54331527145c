#include "engine/physics/physics2d.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/core/activation_version.h"
#include "engine/core/behaviour.h"
#include "engine/core/large_allocator.h"
#include "engine/core/object_ref.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/touch_set.h"

namespace engine {

namespace {

// A box in the sweep, along the axis the boxes are most spread on (x or y): `lo`/`hi` are its
// range on that axis and `crossLo`/`crossHi` on the other. The order is kept from step to step,
// so re-sorting moving boxes is close to linear. A box out of play keeps its last range on the
// sweep axis (the order stays nearly sorted) and gets an empty cross range, so it never passes
// the overlap test. The ranges, all the pair search reads of most boxes, are kept apart from the
// rest in an array of their own, in the same order, so the search walks a third of the memory.
struct SweepRange {
    float lo, hi, crossLo, crossHi;
};

struct SweepEntry {
    BoxCollider2D* box;
    const GameObject* owner;
    std::uint64_t order;  // the box's creation order
    std::uint32_t slot;   // a small index, stable for the box's life
    bool inactive;        // its object is inactive (so it is not live whatever its own flag says)
};

// A pair that began to overlap this step, in the order the enters are handed out.
struct Enter {
    std::uint64_t olderOrder, newerOrder;
    BoxCollider2D *older, *newer;
};

// Two overlapping boxes of this step, as sweep indices, waiting for their place in the touch
// table to arrive.
struct Pending {
    std::uint64_t key;
    std::uint32_t older, newer;
};

struct State {
    // Creation order; a box gone leaves a null until the gaps are closed (DropGone).
    std::vector<BoxCollider2D*> boxes;
    std::vector<std::uint32_t> boxSlots;  // boxes[i]'s slot
    LargeVector<SweepRange> ranges;
    LargeVector<SweepEntry> sweep;  // ranges[i] is sweep[i]'s
    TouchSet touching;              // as of the previous step, until this one marks its own
    // Boxes whose objects were inactive at `asleepSince` (an ActivationVersion): while no object
    // is (de)activated they stay out of play and the step passes them by. The inactive level
    // templates hold most of a scene's boxes.
    std::vector<SweepEntry> asleep;
    std::uint64_t asleepSince = 0;
    std::uint32_t slotCount = 0;
    std::vector<std::uint32_t> freeSlots;
    // Slots of boxes gone since the last step; the touching pairs may still name them, so they are
    // handed out again only once it has been replaced.
    std::vector<std::uint32_t> retiredSlots;
    // Removing a box from the lists one at a time would search and shift them for each box, so
    // tearing down a large scene would cost the square of its boxes. A box gone is only marked
    // (its slot, which stays retired meanwhile, flagged here) and the lists drop every box gone
    // in one pass before the next step reads them, keeping their order.
    LargeVector<std::uint8_t> goneSlots;
    std::size_t goneCount = 0;
    // Reused from step to step.
    std::vector<Enter> fresh;
    std::vector<std::pair<ObjectRef<BoxCollider2D>, ObjectRef<BoxCollider2D>>> enters;
    LargeVector<std::uint32_t> candidates;
    // The sweep axis (0: x, 1: y), and the spread of the live boxes' centres seen while
    // refreshing, which picks the axis of the next step.
    int axis = 0;
    double sum[2] = {0, 0}, sumSquares[2] = {0, 0};
    std::size_t liveCount = 0;
};

State& S() {
    static State s;
    return s;
}

void Refresh(std::size_t i, State& s) {
    SweepEntry& e = s.sweep[i];
    SweepRange& range = s.ranges[i];
    // Kept for boxes out of play too, so the step can ask for their objects ahead.
    e.owner = e.box->gameObject();
    e.inactive = e.owner && !e.owner->activeInHierarchy();
    if (!e.box->isLive()) {
        range.crossLo = std::numeric_limits<float>::infinity();
        range.crossHi = -std::numeric_limits<float>::infinity();
        return;
    }
    Bounds2D b = e.box->bounds();
    const float c[2] = {b.center.x, b.center.y}, r[2] = {b.extents.x, b.extents.y};
    const int a = s.axis, o = 1 - s.axis;
    range = {c[a] - r[a], c[a] + r[a], c[o] - r[o], c[o] + r[o]};
    for (int k = 0; k < 2; ++k) {
        s.sum[k] += c[k];
        s.sumSquares[k] += double(c[k]) * c[k];
    }
    ++s.liveCount;
}

// Sweeps along the axis the box centres are more spread on (y in a portrait level), so fewer
// boxes share a stretch of the sweep; the margin keeps it from switching to and fro.
int ChooseAxis(const State& s) {
    if (s.liveCount < 2) return s.axis;
    double n = double(s.liveCount), variance[2];
    for (int k = 0; k < 2; ++k) variance[k] = s.sumSquares[k] / n - (s.sum[k] / n) * (s.sum[k] / n);
    const int other = 1 - s.axis;
    return variance[other] > 1.25 * variance[s.axis] ? other : s.axis;
}

// A full sort, for when the sweep turns to the other axis or its order is far from sorted.
void SortSweepAnew(LargeVector<SweepRange>& ranges, LargeVector<SweepEntry>& sweep) {
    std::vector<std::uint32_t> order(sweep.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&ranges](std::uint32_t a, std::uint32_t b) { return ranges[a].lo < ranges[b].lo; });
    LargeVector<SweepRange> sortedRanges;
    LargeVector<SweepEntry> sortedSweep;
    sortedRanges.reserve(order.size());
    sortedSweep.reserve(order.size());
    for (std::uint32_t i : order) {
        sortedRanges.push_back(ranges[i]);
        sortedSweep.push_back(sweep[i]);
    }
    ranges.swap(sortedRanges);
    sweep.swap(sortedSweep);
}

// Insertion sort, close to linear on the nearly sorted order of the previous step. An order far
// from sorted (boxes placed anew, a first step along an axis chosen before any box was live)
// would cost it the square of the boxes, so past a few moves a box it hands over to a full sort.
void SortSweep(LargeVector<SweepRange>& ranges, LargeVector<SweepEntry>& sweep) {
    const std::size_t budget = 8 * sweep.size() + 64;
    std::size_t moves = 0;
    for (std::size_t i = 1; i < sweep.size(); ++i) {
        if (!(ranges[i - 1].lo > ranges[i].lo)) continue;  // already in place: most of them
        SweepRange r = ranges[i];
        SweepEntry e = sweep[i];
        std::size_t j = i;
        for (; j > 0 && ranges[j - 1].lo > r.lo; --j) {
            ranges[j] = ranges[j - 1];
            sweep[j] = sweep[j - 1];
        }
        ranges[j] = r;
        sweep[j] = e;
        moves += i - j;
        if (moves > budget) {
            SortSweepAnew(ranges, sweep);
            return;
        }
    }
}

// The enters come nearly in order (the sweep runs along the rows boxes tend to be made in), so
// an insertion sort is close to linear; one that has to move too much hands over to a full sort.
// Every pair is distinct, so either gives the same order.
void SortEnters(std::vector<Enter>& enters) {
    auto before = [](const Enter& x, const Enter& y) {
        return std::tie(x.olderOrder, x.newerOrder) < std::tie(y.olderOrder, y.newerOrder);
    };
    const std::size_t budget = 8 * enters.size() + 64;
    std::size_t moves = 0;
    for (std::size_t i = 1; i < enters.size(); ++i) {
        if (!before(enters[i], enters[i - 1])) continue;
        const Enter e = enters[i];
        std::size_t j = i;
        for (; j > 0 && before(e, enters[j - 1]); --j) enters[j] = enters[j - 1];
        enters[j] = e;
        moves += i - j;
        if (moves > budget) {
            std::sort(enters.begin(), enters.end(), before);
            return;
        }
    }
}

// Hands every overlapping pair to `found(older, newer)` as sweep indices. Strict comparisons:
// boxes that only share an edge do not overlap.
template <class Found>
void FindPairs(const LargeVector<SweepRange>& ranges, const LargeVector<SweepEntry>& sweep,
               LargeVector<std::uint32_t>& candidates, Found&& found) {
    candidates.resize(sweep.size());
    std::uint32_t* gathered = candidates.data();
    const SweepRange* entries = ranges.data();
    const SweepEntry* boxes = sweep.data();
    const std::uint32_t count = std::uint32_t(sweep.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const SweepRange& a = entries[i];
        // A box out of play has an empty cross range (and a live one never does).
        if (!(a.crossLo <= a.crossHi)) continue;
        const float hi = a.hi, crossLo = a.crossLo, crossHi = a.crossHi;
        // Branch-free gathering of the cross overlaps among the boxes whose sweep range meets a's.
        std::uint32_t n = 0;
        for (std::uint32_t j = i + 1; j < count && entries[j].lo < hi; ++j) {
            gathered[n] = j;
            n += std::uint32_t((entries[j].crossLo < crossHi) & (crossLo < entries[j].crossHi));
        }
        for (std::uint32_t k = 0; k < n; ++k) {
            std::uint32_t j = gathered[k];
            if (boxes[i].owner == boxes[j].owner) continue;
            bool aOlder = boxes[i].order < boxes[j].order;
            found(aOlder ? i : j, aOlder ? j : i);
        }
    }
}

bool BothLive(const ObjectRef<BoxCollider2D>& a, const ObjectRef<BoxCollider2D>& b) {
    return a && b && a->isLive() && b->isLive();
}

// Every live behaviour on self's object hears about other; a handler may disable or destroy
// either side, so both are checked again before each call.
void Deliver(const ObjectRef<BoxCollider2D>& self, const ObjectRef<BoxCollider2D>& other) {
    if (!BothLive(self, other)) return;
    // The behaviours are listed before any runs; an object rarely has more than a few, so the
    // list stays off the heap.
    constexpr std::size_t kInline = 8;
    std::array<ObjectRef<Behaviour>, kInline> inlineTargets;
    std::vector<ObjectRef<Behaviour>> moreTargets;
    std::size_t count = 0;
    for (auto& c : self->gameObject()->components()) {
        auto* b = c->As<Behaviour>();
        if (!b) continue;
        if (count < kInline)
            inlineTargets[count] = b;
        else
            moreTargets.emplace_back(b);
        ++count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const ObjectRef<Behaviour>& target =
            i < kInline ? inlineTargets[i] : moreTargets[i - kInline];
        if (!BothLive(self, other)) return;
        Behaviour* b = target.Get();
        if (b && b->isActiveAndEnabled()) b->OnTriggerEnter2D(other.Get());
    }
}

// A delivery reads a chain: the box (and its slot), its object, the object's component list,
// the components. On a large scene none of it is still cached, so the enters are delivered in
// batches, and the links are asked for as a pipeline: while one batch is delivered, the next
// batch's components, the one after's component lists, and so on are asked for, so each link is
// followed only once the one before it has arrived, and the waits overlap instead of queueing.
// Only a live box is followed (a handler of an earlier batch may have destroyed one), and a
// prefetch is a hint: it never changes what is delivered.
constexpr int kDeliveryStages = 4;
constexpr std::size_t kDeliveryBatch = 8;

// Inlined early on purpose: a separate function made only of loads and prefetches counts as free
// of side effects, and its calls would be dropped.
[[gnu::always_inline]] inline void PrefetchDelivery(const ObjectRef<BoxCollider2D>& ref,
                                                    int stage) {
    if (stage == 0) {
        ref.Prefetch();
        return;
    }
    BoxCollider2D* box = ref.Get();
    if (!box) return;
    const GameObject* owner = box->gameObject();
    if (!owner) return;
    if (stage == 1) {
        owner->PrefetchFrameData();
        return;
    }
    const auto& components = owner->components();
    if (stage == 2) {
        __builtin_prefetch(components.data());
        return;
    }
    for (const auto& c : components) __builtin_prefetch(c.get());
}

// Lower z first, then the newer box: the box drawn in front wins.
bool Preferred(const BoxCollider2D* a, float za, const BoxCollider2D* b, float zb) {
    if (za != zb) return za < zb;
    return a->creationOrder() > b->creationOrder();
}

// The fraction of a→a+d at which the segment enters `box`, when it touches it at all.
bool SegmentEntry(const Bounds2D& box, Vec2 a, Vec2 d, float& entry) {
    float t0 = 0, t1 = 1;
    const float start[2] = {a.x, a.y}, dir[2] = {d.x, d.y};
    const float lo[2] = {box.min().x, box.min().y}, hi[2] = {box.max().x, box.max().y};
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] == 0) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - start[axis]) / dir[axis];
        float tb = (hi[axis] - start[axis]) / dir[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    entry = t0;
    return true;
}

RaycastHit2D LinecastWhere(Vec2 a, Vec2 b, const std::string* tag) {
    RaycastHit2D best;
    float bestZ = 0;
    Vec2 d = b - a;
    float length = d.Magnitude();
    for (BoxCollider2D* box : S().boxes) {
        if (!box || !box->isLive() || (tag && !box->CompareTag(*tag))) continue;
        float t;
        if (!SegmentEntry(box->bounds(), a, d, t)) continue;
        float distance = t * length;
        float z = box->transform().position().z;
        if (best && (distance > best.distance ||
                     (distance == best.distance && !Preferred(box, z, best.collider, bestZ))))
            continue;
        best = {box, a + d * t, distance};
        bestZ = z;
    }
    return best;
}

void ReleaseRetiredSlots() {
    State& s = S();
    s.freeSlots.insert(s.freeSlots.end(), s.retiredSlots.begin(), s.retiredSlots.end());
    s.retiredSlots.clear();
}

}  // namespace

void Physics2D::Register(BoxCollider2D* box) {
    State& s = S();
    box->physicsIndex_ = std::uint32_t(s.boxes.size());
    s.boxes.push_back(box);
    std::uint32_t slot = s.slotCount;
    if (s.freeSlots.empty()) {
        ++s.slotCount;
        s.goneSlots.push_back(0);
    } else {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    }
    s.boxSlots.push_back(slot);
    s.ranges.push_back({0, 0, 0, 0});
    s.sweep.push_back({box, nullptr, box->creationOrder(), slot, false});
    Refresh(s.sweep.size() - 1, s);
}

void Physics2D::Unregister(BoxCollider2D* box) {
    State& s = S();
    if (box->physicsIndex_ >= s.boxes.size() || s.boxes[box->physicsIndex_] != box) return;
    s.boxes[box->physicsIndex_] = nullptr;
    const std::uint32_t slot = s.boxSlots[box->physicsIndex_];
    s.goneSlots[slot] = 1;
    s.retiredSlots.push_back(slot);
    ++s.goneCount;
    // Closed now and then even when no step comes, so the lists never hold mostly gaps.
    if (s.goneCount > 64 && 2 * s.goneCount > s.boxes.size()) DropGone();
}

void Physics2D::DropGone() {
    State& s = S();
    if (s.goneCount == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0, n = s.boxes.size(); i < n; ++i) {
        BoxCollider2D* box = s.boxes[i];
        if (!box) continue;
        box->physicsIndex_ = std::uint32_t(kept);
        s.boxSlots[kept] = s.boxSlots[i];
        s.boxes[kept++] = box;
    }
    s.boxes.resize(kept);
    s.boxSlots.resize(kept);
    kept = 0;
    for (std::size_t i = 0, n = s.sweep.size(); i < n; ++i) {
        if (s.goneSlots[s.sweep[i].slot]) continue;
        s.ranges[kept] = s.ranges[i];
        s.sweep[kept++] = s.sweep[i];
    }
    s.sweep.resize(kept);
    s.ranges.resize(kept);
    std::erase_if(s.asleep, [&s](const SweepEntry& e) { return s.goneSlots[e.slot] != 0; });
    // The slots stay retired until the touching pairs no longer name them.
    for (std::uint32_t slot : s.retiredSlots) s.goneSlots[slot] = 0;
    s.goneCount = 0;
}

void Physics2D::Step() {
    DropGone();
    State& s = S();
    // No game code runs from here until the enters are handed out, so this holds for the refresh.
    const std::uint64_t activation = ActivationVersion::Current();
    bool woken = false;
    if (!s.asleep.empty() && activation != s.asleepSince) {
        // Something was (de)activated: every sleeping box is looked at again (its ranges are
        // refreshed below).
        s.sweep.insert(s.sweep.end(), s.asleep.begin(), s.asleep.end());
        s.ranges.resize(s.sweep.size(), SweepRange{0, 0, 0, 0});
        s.asleep.clear();
        woken = true;
    }
    const int axis = ChooseAxis(s);
    const bool turned = axis != s.axis;
    s.axis = axis;
    s.sum[0] = s.sum[1] = s.sumSquares[0] = s.sumSquares[1] = 0;
    s.liveCount = 0;
    // The sweep order is not the order the boxes lie in memory; asking for the boxes and their
    // objects a little ahead hides most of the wait on a large scene.
    constexpr std::size_t kAhead = 32;
    bool sorted = true, anyInactive = false;
    for (std::size_t i = 0, n = s.sweep.size(); i < n; ++i) {
        if (i + kAhead < n) {
            __builtin_prefetch(s.sweep[i + kAhead].box);
            // What a box reads of its object (transform, flags, parent) is in its first line.
            if (const GameObject* owner = s.sweep[i + kAhead].owner)
                __builtin_prefetch(&owner->transform);
        }
        Refresh(i, s);
        sorted = sorted && (i == 0 || s.ranges[i - 1].lo <= s.ranges[i].lo);
        anyInactive = anyInactive || s.sweep[i].inactive;
    }
    // Out of play because their objects are inactive: put to sleep until an activation. Which
    // boxes pair does not depend on where the dead ones lie in the sweep, and taking some out
    // keeps the rest in order.
    if (anyInactive) {
        auto firstAsleep = std::find_if(s.sweep.begin(), s.sweep.end(),
                                        [](const SweepEntry& e) { return e.inactive; });
        std::size_t kept = std::size_t(firstAsleep - s.sweep.begin());
        for (std::size_t i = kept, n = s.sweep.size(); i < n; ++i) {
            if (s.sweep[i].inactive) {
                s.asleep.push_back(s.sweep[i]);
            } else {
                s.ranges[kept] = s.ranges[i];
                s.sweep[kept++] = s.sweep[i];
            }
        }
        s.sweep.resize(kept);
        s.ranges.resize(kept);
    }
    s.asleepSince = activation;
    // Most steps move few boxes past one another, and often none: the pass that re-sorts is
    // then skipped, since a large scene's sweep outgrows the nearest cache.
    if (turned || woken)
        SortSweepAnew(s.ranges, s.sweep);
    else if (!sorted)
        SortSweep(s.ranges, s.sweep);
    // Each pair is looked up in the touch table as soon as it is found, while its boxes' sweep
    // records are still at hand; its place in the table is asked for a few pairs ahead.
    std::vector<Enter>& fresh = s.fresh;
    fresh.clear();
    auto settle = [&s, &fresh](const Pending& p) {
        if (!s.touching.Mark(p.key)) return;
        const SweepEntry &older = s.sweep[p.older], &newer = s.sweep[p.newer];
        fresh.push_back({older.order, newer.order, older.box, newer.box});
        // Their handles are read once the enters are in order.
        __builtin_prefetch(older.box);
        __builtin_prefetch(newer.box);
    };
    constexpr std::size_t kLag = 16;
    std::array<Pending, kLag> pending;
    std::size_t foundCount = 0;
    FindPairs(s.ranges, s.sweep, s.candidates, [&](std::uint32_t older, std::uint32_t newer) {
        const Pending p{TouchSet::Key(s.sweep[older].slot, s.sweep[newer].slot), older, newer};
        s.touching.Prefetch(p.key);
        Pending& place = pending[foundCount % kLag];
        if (foundCount >= kLag) settle(place);
        place = p;
        ++foundCount;
    });
    for (std::size_t k = foundCount > kLag ? foundCount - kLag : 0; k < foundCount; ++k)
        settle(pending[k % kLag]);
    // Boxes out of play this step are left with no partners, so coming back while overlapping is
    // an enter.
    s.touching.EndStep();
    ReleaseRetiredSlots();

    SortEnters(fresh);
    // Taken out of the state while handlers run, so a step they might start has its own.
    auto enters = std::move(s.enters);
    enters.clear();
    enters.reserve(fresh.size());
    for (const Enter& e : fresh) enters.emplace_back(e.older, e.newer);

    // No game code ran until here; handlers may now change anything.
    const std::size_t enterCount = enters.size();
    const auto batches = std::ptrdiff_t((enterCount + kDeliveryBatch - 1) / kDeliveryBatch);
    auto prefetchBatch = [&enters, enterCount](std::ptrdiff_t batch, int stage) {
        const std::size_t begin = std::size_t(batch) * kDeliveryBatch;
        const std::size_t end = std::min(enterCount, begin + kDeliveryBatch);
        for (std::size_t i = begin; i < end; ++i) {
            PrefetchDelivery(enters[i].first, stage);
            PrefetchDelivery(enters[i].second, stage);
        }
    };
    // Batch b gets its first link asked for kDeliveryStages - 1 rounds before it is delivered.
    for (std::ptrdiff_t b = 1 - kDeliveryStages; b < batches; ++b) {
        for (int stage = 0; stage < kDeliveryStages; ++stage) {
            const std::ptrdiff_t ahead = b + (kDeliveryStages - 1 - stage);
            if (ahead >= 0 && ahead < batches) prefetchBatch(ahead, stage);
        }
        if (b < 0) continue;
        const std::size_t begin = std::size_t(b) * kDeliveryBatch;
        const std::size_t end = std::min(enterCount, begin + kDeliveryBatch);
        for (std::size_t i = begin; i < end; ++i) {
            Deliver(enters[i].first, enters[i].second);
            Deliver(enters[i].second, enters[i].first);
        }
    }
    enters.clear();
    if (s.enters.capacity() < enters.capacity()) s.enters = std::move(enters);
}

void Physics2D::Clear() {
    DropGone();
    S().touching.Clear();
    ReleaseRetiredSlots();
}

std::size_t Physics2D::touchMemoryBytes() {
    const State& s = S();
    return s.touching.bytes();
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 world) {
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    for (BoxCollider2D* box : S().boxes) {
        if (!box || !box->isLive() || !box->bounds().Contains(world)) continue;
        float z = box->transform().position().z;
        if (!best || Preferred(box, z, best, bestZ)) {
            best = box;
            bestZ = z;
        }
    }
    return best;
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 world) {
    std::vector<std::pair<BoxCollider2D*, float>> found;
    for (BoxCollider2D* box : S().boxes)
        if (box && box->isLive() && box->bounds().Contains(world))
            found.emplace_back(box, box->transform().position().z);
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return Preferred(x.first, x.second, y.first, y.second);
    });
    std::vector<BoxCollider2D*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.first);
    return out;
}

RaycastHit2D Physics2D::Linecast(Vec2 a, Vec2 b) {
    return LinecastWhere(a, b, nullptr);
}

RaycastHit2D Physics2D::Linecast(Vec2 a, Vec2 b, const std::string& tag) {
    return LinecastWhere(a, b, &tag);
}

}  // namespace engine
