#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/physics/box_collider_2d.h"

namespace engine {

namespace {

// A box in the sweep along x. The order is kept from step to step, so re-sorting moving boxes is
// close to linear. A box out of play keeps its last x range (the order stays nearly sorted) and
// gets an empty y range, so it never passes the overlap test.
struct SweepEntry {
    float minX, maxX, minY, maxY;
    BoxCollider2D* box;
    const GameObject* owner;
    std::uint64_t order;  // the box's creation order
    std::uint32_t slot;   // a small index, stable for the box's life
    bool live;
};

// Two overlapping boxes of this step, as sweep indices.
struct Pair {
    std::uint32_t older, newer;
};

// Which pairs of slots overlapped at the previous step: a bit matrix (row: the older box's slot,
// column: the newer's) for a constant-time test, and the list of its set bits, so that clearing
// it costs no more than setting it did. Slots are reused, so the matrix stays as small as the
// most boxes alive at once (300 boxes: 32 KiB).
class TouchMatrix {
  public:
    struct SlotPair {
        std::uint32_t older, newer;
    };

    bool Test(SlotPair p) const {
        if (p.older >= size_ || p.newer >= size_) return false;
        std::size_t i = Index(p);
        return (bits_[i >> 6] >> (i & 63)) & 1;
    }
    void Replace(const std::vector<SlotPair>& now, std::uint32_t slotCount) {
        Clear();
        if (slotCount > size_) {
            size_ = std::max({slotCount, 2 * size_, 64u});
            bits_.assign((std::size_t(size_) * size_ + 63) / 64, 0);
        }
        for (SlotPair p : now) {
            std::size_t i = Index(p);
            bits_[i >> 6] |= std::uint64_t(1) << (i & 63);
        }
        set_ = now;
    }
    void Clear() {
        for (SlotPair p : set_) bits_[Index(p) >> 6] = 0;
        set_.clear();
    }

  private:
    std::size_t Index(SlotPair p) const { return std::size_t(p.older) * size_ + p.newer; }
    std::vector<std::uint64_t> bits_;
    std::vector<SlotPair> set_;
    std::uint32_t size_ = 0;
};

struct State {
    std::vector<BoxCollider2D*> boxes;  // creation order
    std::vector<SweepEntry> sweep;
    TouchMatrix touching;  // as of the previous step
    std::uint32_t slotCount = 0;
    std::vector<std::uint32_t> freeSlots;
    // Slots of boxes gone since the last step; the touch matrix may still name them, so they are
    // handed out again only once it has been replaced.
    std::vector<std::uint32_t> retiredSlots;
    // Reused from step to step.
    std::vector<Pair> pairs;
    std::vector<TouchMatrix::SlotPair> slotPairs;
    std::vector<std::uint32_t> candidates;
};

State& S() {
    static State s;
    return s;
}

void Refresh(SweepEntry& e) {
    e.live = e.box->isLive();
    if (!e.live) {
        e.minY = std::numeric_limits<float>::infinity();
        e.maxY = -std::numeric_limits<float>::infinity();
        return;
    }
    Bounds2D b = e.box->bounds();
    e.minX = b.center.x - b.extents.x;
    e.maxX = b.center.x + b.extents.x;
    e.minY = b.center.y - b.extents.y;
    e.maxY = b.center.y + b.extents.y;
    e.owner = e.box->gameObject();
}

void SortSweep(std::vector<SweepEntry>& sweep) {
    for (std::size_t i = 1; i < sweep.size(); ++i) {
        SweepEntry e = sweep[i];
        std::size_t j = i;
        for (; j > 0 && sweep[j - 1].minX > e.minX; --j) sweep[j] = sweep[j - 1];
        sweep[j] = e;
    }
}

// Strict comparisons: boxes that only share an edge do not overlap.
void FindPairs(const std::vector<SweepEntry>& sweep, std::vector<std::uint32_t>& candidates,
               std::vector<Pair>& out) {
    out.clear();
    candidates.resize(sweep.size());
    std::uint32_t* gathered = candidates.data();
    const SweepEntry* entries = sweep.data();
    const std::uint32_t count = std::uint32_t(sweep.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const SweepEntry& a = entries[i];
        if (!a.live) continue;
        const float maxX = a.maxX, minY = a.minY, maxY = a.maxY;
        // Branch-free gathering of the y overlaps among the boxes whose x range meets a's.
        std::uint32_t n = 0;
        for (std::uint32_t j = i + 1; j < count && entries[j].minX < maxX; ++j) {
            gathered[n] = j;
            n += std::uint32_t((entries[j].minY < maxY) & (minY < entries[j].maxY));
        }
        for (std::uint32_t k = 0; k < n; ++k) {
            std::uint32_t j = gathered[k];
            if (a.owner == entries[j].owner) continue;
            bool aOlder = a.order < entries[j].order;
            out.push_back({aOlder ? i : j, aOlder ? j : i});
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
    std::vector<ObjectRef<Behaviour>> targets;
    for (auto& c : self->gameObject()->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    for (auto& target : targets) {
        if (!BothLive(self, other)) return;
        Behaviour* b = target.Get();
        if (b && b->isActiveAndEnabled()) b->OnTriggerEnter2D(other.Get());
    }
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
        if (!box->isLive() || (tag && !box->CompareTag(*tag))) continue;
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
    s.boxes.push_back(box);
    std::uint32_t slot = s.slotCount;
    if (s.freeSlots.empty()) {
        ++s.slotCount;
    } else {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    }
    SweepEntry e{0, 0, 0, 0, box, nullptr, box->creationOrder(), slot, false};
    Refresh(e);
    s.sweep.push_back(e);
}

void Physics2D::Unregister(BoxCollider2D* box) {
    State& s = S();
    std::erase(s.boxes, box);
    auto it = std::find_if(s.sweep.begin(), s.sweep.end(),
                           [box](const SweepEntry& e) { return e.box == box; });
    if (it == s.sweep.end()) return;
    s.retiredSlots.push_back(it->slot);
    s.sweep.erase(it);
}

void Physics2D::Step() {
    State& s = S();
    for (SweepEntry& e : s.sweep) Refresh(e);
    SortSweep(s.sweep);
    FindPairs(s.sweep, s.candidates, s.pairs);

    struct Enter {
        std::uint64_t olderOrder, newerOrder;
        BoxCollider2D *older, *newer;
    };
    std::vector<Enter> fresh;
    s.slotPairs.clear();
    for (const Pair& p : s.pairs) {
        const SweepEntry &older = s.sweep[p.older], &newer = s.sweep[p.newer];
        TouchMatrix::SlotPair slots{older.slot, newer.slot};
        if (!s.touching.Test(slots))
            fresh.push_back({older.order, newer.order, older.box, newer.box});
        s.slotPairs.push_back(slots);
    }
    // Boxes out of play this step are left with no partners, so coming back while overlapping is
    // an enter.
    s.touching.Replace(s.slotPairs, s.slotCount);
    ReleaseRetiredSlots();

    std::sort(fresh.begin(), fresh.end(), [](const Enter& x, const Enter& y) {
        return std::tie(x.olderOrder, x.newerOrder) < std::tie(y.olderOrder, y.newerOrder);
    });
    std::vector<std::pair<ObjectRef<BoxCollider2D>, ObjectRef<BoxCollider2D>>> enters;
    enters.reserve(fresh.size());
    for (const Enter& e : fresh) enters.emplace_back(e.older, e.newer);

    // No game code ran until here; handlers may now change anything.
    for (auto& [older, newer] : enters) {
        Deliver(older, newer);
        Deliver(newer, older);
    }
}

void Physics2D::Clear() {
    S().touching.Clear();
    ReleaseRetiredSlots();
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 world) {
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    for (BoxCollider2D* box : S().boxes) {
        if (!box->isLive() || !box->bounds().Contains(world)) continue;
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
        if (box->isLive() && box->bounds().Contains(world))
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
