#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/large_allocator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

// Tweens live in one flat vector of records, walked once a frame; handles find their record
// through a slot table, which compaction keeps up to date. A record holds only what a frame
// reads; the callbacks, which most frames never call, sit in a table by slot, so a scene of many
// tweens streams half the memory. Nothing here allocates per frame.
//
// Sections: records and slots · eases and values · stepping · factories · settings · control ·
// system (Advance, Clear).
namespace engine {

namespace {

// A sum of fixed float steps meant to equal a duration may fall short of it by a few ulps.
constexpr double kEndSlack = 1e-6;
constexpr float kPi = 3.14159265358979f;

// --- records and slots -----------------------------------------------------------------------

enum class Kind : std::uint8_t {
    Position,
    LocalPosition,
    PositionX,
    PositionY,
    LocalX,
    LocalY,
    Scale,
    RotationZ,
    Field,
    Setter,
    Call,
};

struct Record {
    Kind kind = Kind::Call;
    bool unscaled = false;
    bool started = false;
    bool backward = false;  // a Yoyo play running from the end value back to the start
    bool dead = false;
    bool yoyo = false;  // LoopType::Yoyo, else Restart
    // An Ease, in a byte: the flags and it share one word, so a record is a line and a half.
    std::uint8_t ease = std::uint8_t(Ease::OutQuad);
    int loops = 1;
    int playsDone = 0;
    float duration = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    double delay = 0;
    double elapsed = 0;      // within the current play
    Vec3 from{}, to{};       // one-axis and float kinds use x
    void* target = nullptr;  // Transform* or float*, by kind
    ObjectSlots::Handle owner{};
    ObjectSlots::Handle guard{};  // the animated component, when there is one
};

static_assert(sizeof(Record) <= 96, "a tween record is walked every frame: keep it small");

struct Callbacks {
    std::function<void(float)> setter;
    std::function<void()> onComplete;
};

struct Slot {
    std::uint32_t generation = 0;  // 0 while free
    std::uint32_t index = 0;
};

struct State {
    LargeVector<Record> records;
    std::vector<Slot> slots;
    std::vector<Callbacks> callbacks;  // by slot
    // A retired record's slot is handed out again only once compaction has dropped the record
    // and its callbacks.
    std::vector<std::uint32_t> freeSlots;
    std::size_t retired = 0;  // records retired since the last compaction
    std::uint32_t nextGeneration = 0;
    std::uint32_t clears = 0;
    bool advancing = false;
};

State& S() {
    static State s;
    return s;
}

std::uint32_t SlotOf(std::uint64_t id) {
    return std::uint32_t(id);
}
std::uint32_t GenerationOf(std::uint64_t id) {
    return std::uint32_t(id >> 32);
}

Record* Find(std::uint64_t id) {
    State& s = S();
    std::uint32_t slot = SlotOf(id), gen = GenerationOf(id);
    if (gen == 0 || slot >= s.slots.size() || s.slots[slot].generation != gen) return nullptr;
    return &s.records[s.slots[slot].index];
}

bool OwnerAlive(const Record& r) {
    return ObjectSlots::Alive(r.owner) && (r.guard.generation == 0 || ObjectSlots::Alive(r.guard));
}

bool SameObject(ObjectSlots::Handle a, ObjectSlots::Handle b) {
    return a.index == b.index && a.generation == b.generation;
}

void Retire(Record& r) {
    if (r.dead) return;
    State& s = S();
    r.dead = true;
    s.slots[r.slot].generation = 0;
    ++s.retired;
}

Callbacks& CallbacksOf(const Record& r) {
    return S().callbacks[r.slot];
}

std::uint64_t Add(Record r) {
    State& s = S();
    if (s.records.capacity() == 0) {
        s.records.reserve(256);
        s.slots.reserve(256);
        s.callbacks.reserve(256);
        s.freeSlots.reserve(256);
    }
    std::uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = std::uint32_t(s.slots.size());
        s.slots.emplace_back();
        s.callbacks.emplace_back();
    }
    if (++s.nextGeneration == 0) s.nextGeneration = 1;
    const std::uint32_t gen = s.nextGeneration;
    r.slot = slot;
    r.generation = gen;
    s.slots[slot] = {gen, std::uint32_t(s.records.size())};
    s.records.push_back(std::move(r));
    return (std::uint64_t(gen) << 32) | slot;
}

std::uint64_t AddTween(Kind kind, GameObject* owner, const Object* guard, void* target, Vec3 to,
                       float duration) {
    if (!owner) {
        EngineAssert(false, "a tween was made without an owner object");
        return 0;
    }
    Record r;
    r.kind = kind;
    r.owner = owner->handle();
    if (guard) r.guard = guard->handle();
    r.target = target;
    r.to = to;
    r.duration = std::max(0.0f, duration);
    return Add(std::move(r));
}

std::uint64_t AddTransform(Kind kind, Transform& t, Vec3 to, float duration) {
    return AddTween(kind, t.gameObject(), nullptr, &t, to, duration);
}

// --- eases and values ------------------------------------------------------------------------

float EaseFactor(Ease ease, float p) {
    if (p <= 0) return 0;
    if (p >= 1) return ease == Ease::Shake ? 0 : 1;
    float u = 1 - p;
    switch (ease) {
        case Ease::Linear:
            return p;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            return 1 - c3 * u * u * u + c1 * u * u;
        }
        case Ease::Spring:
            // Over the target from p = 0.2 to 0.6, a little short after, and the (1 - p) factor
            // brings it to rest on the target.
            return 1 - u * std::exp(-4 * p) * std::cos(2.5f * kPi * p);
        case Ease::Shake:
            return u * std::sin(6 * kPi * p);
    }
    return p;
}

Vec3 ValueAt(const Record& r, float p) {
    float k = EaseFactor(Ease(r.ease), p);
    // The ends are exact: start + (end - start) * 1 need not equal end in floats.
    if (k == 0) return r.from;
    if (k == 1) return r.to;
    return r.from + (r.to - r.from) * k;
}

void CaptureStart(Record& r) {
    auto* t = static_cast<Transform*>(r.target);
    switch (r.kind) {
        case Kind::Position:
            r.from = t->position();
            break;
        case Kind::LocalPosition:
            r.from = t->localPosition;
            break;
        case Kind::PositionX:
            r.from.x = t->position().x;
            break;
        case Kind::PositionY:
            r.from.x = t->position().y;
            break;
        case Kind::LocalX:
            r.from.x = t->localPosition.x;
            break;
        case Kind::LocalY:
            r.from.x = t->localPosition.y;
            break;
        case Kind::Scale:
            r.from = t->localScale;
            break;
        case Kind::RotationZ:
            r.from.x = t->localRotationZ;
            break;
        case Kind::Field:
            r.from.x = *static_cast<float*>(r.target);
            break;
        case Kind::Setter:
        case Kind::Call:
            break;
    }
}

// Writes the value at progress p into the record at index i. A setter may make, kill or clear
// tweens (moving the records), so it is called from a local and put back only if its record is
// still there.
void Write(std::size_t i, float p) {
    Record& r = S().records[i];
    Vec3 v = ValueAt(r, p);
    auto* t = static_cast<Transform*>(r.target);
    switch (r.kind) {
        case Kind::Position:
            t->SetPosition(v);
            break;
        case Kind::LocalPosition:
            t->localPosition = v;
            break;
        case Kind::PositionX: {
            Vec3 w = t->position();
            w.x = v.x;
            t->SetPosition(w);
            break;
        }
        case Kind::PositionY: {
            Vec3 w = t->position();
            w.y = v.x;
            t->SetPosition(w);
            break;
        }
        case Kind::LocalX:
            t->localPosition.x = v.x;
            break;
        case Kind::LocalY:
            t->localPosition.y = v.x;
            break;
        case Kind::Scale:
            t->localScale = v;
            break;
        case Kind::RotationZ:
            t->localRotationZ = v.x;
            break;
        case Kind::Field:
            *static_cast<float*>(r.target) = v.x;
            break;
        case Kind::Setter: {
            Callbacks& cb = CallbacksOf(r);
            if (!cb.setter) break;  // the setter is already running further up this stack
            std::function<void(float)> setter = std::move(cb.setter);
            cb.setter = nullptr;
            const std::uint32_t slot = r.slot, gen = r.generation;
            setter(v.x);
            State& s = S();
            if (slot < s.slots.size() && s.slots[slot].generation == gen)
                s.callbacks[slot].setter = std::move(setter);
            break;
        }
        case Kind::Call:
            break;
    }
}

// Progress at which the tween ends: the last play's end, or the current play's for a forever loop.
float FinalProgress(const Record& r) {
    bool backward = r.loops < 0 ? r.backward : r.yoyo && (r.loops - 1) % 2 == 1;
    return backward ? 0.0f : 1.0f;
}

// Sets the end value, then, unless the write killed it, retires the tween and runs its completion.
void Finish(std::size_t i, float p) {
    State& s = S();
    std::uint32_t gen = s.records[i].generation;
    Write(i, p);
    if (i >= s.records.size() || s.records[i].generation != gen || s.records[i].dead) return;
    Record& r = s.records[i];
    Callbacks& cb = CallbacksOf(r);
    std::function<void()> done = std::move(cb.onComplete);
    cb.onComplete = nullptr;
    Retire(r);
    if (done) done();
}

// --- stepping --------------------------------------------------------------------------------

enum class Phase { Waiting, Running, Finished };

// Moves the record on by dt and gives the progress of its current play to write.
Phase Step(Record& r, double dt, float& p) {
    if (!r.started) {
        if (r.delay > 0) {
            r.delay -= dt;
            if (r.delay > kEndSlack) return Phase::Waiting;
            dt = std::max(0.0, -r.delay);
            r.delay = 0;
        }
        CaptureStart(r);
        r.started = true;
    }
    r.elapsed += dt;
    const double d = r.duration;
    if (r.elapsed >= d - kEndSlack) {
        if (r.loops >= 0 && d <= 0) {
            p = FinalProgress(r);
            return Phase::Finished;
        }
        double plays = std::floor((r.elapsed + kEndSlack) / d);
        if (r.loops >= 0 && r.playsDone + plays >= r.loops) {
            p = FinalProgress(r);
            return Phase::Finished;
        }
        if (r.loops >= 0) r.playsDone += int(plays);
        r.elapsed = std::max(0.0, r.elapsed - plays * d);
        if (r.yoyo && std::fmod(plays, 2.0) == 1.0) r.backward = !r.backward;
    }
    float t = d > 0 ? float(r.elapsed / d) : 1.0f;
    p = r.backward ? 1 - t : t;
    return Phase::Running;
}

void Compact() {
    State& s = S();
    if (s.retired == 0) return;
    s.retired = 0;
    std::size_t j = 0;
    for (std::size_t i = 0; i < s.records.size(); ++i) {
        if (s.records[i].dead) {
            const std::uint32_t slot = s.records[i].slot;
            s.callbacks[slot] = {};
            s.freeSlots.push_back(slot);
            continue;
        }
        if (i != j) s.records[j] = std::move(s.records[i]);
        s.slots[s.records[j].slot].index = std::uint32_t(j);
        ++j;
    }
    s.records.erase(s.records.begin() + std::ptrdiff_t(j), s.records.end());
}

template <class Match>
int KillWhere(Match match) {
    int n = 0;
    for (auto& r : S().records) {
        if (r.dead || r.kind == Kind::Call) continue;
        if (!OwnerAlive(r)) {
            Retire(r);  // already gone with its owner; not counted
            continue;
        }
        if (!match(r)) continue;
        Retire(r);
        ++n;
    }
    return n;
}

}  // namespace

// --- factories -------------------------------------------------------------------------------

Tween Tween::Move(Transform& t, Vec3 to, float duration) {
    return Tween(AddTransform(Kind::Position, t, to, duration));
}

Tween Tween::LocalMove(Transform& t, Vec3 to, float duration) {
    return Tween(AddTransform(Kind::LocalPosition, t, to, duration));
}

Tween Tween::MoveX(Transform& t, float to, float duration) {
    return Tween(AddTransform(Kind::PositionX, t, {to, 0, 0}, duration));
}

Tween Tween::MoveY(Transform& t, float to, float duration) {
    return Tween(AddTransform(Kind::PositionY, t, {to, 0, 0}, duration));
}

Tween Tween::LocalMoveX(Transform& t, float to, float duration) {
    return Tween(AddTransform(Kind::LocalX, t, {to, 0, 0}, duration));
}

Tween Tween::LocalMoveY(Transform& t, float to, float duration) {
    return Tween(AddTransform(Kind::LocalY, t, {to, 0, 0}, duration));
}

Tween Tween::Scale(Transform& t, Vec3 to, float duration) {
    return Tween(AddTransform(Kind::Scale, t, to, duration));
}

Tween Tween::Scale(Transform& t, float to, float duration) {
    return Tween(AddTransform(Kind::Scale, t, {to, to, to}, duration));
}

Tween Tween::RotateZ(Transform& t, float toDegrees, float duration) {
    return Tween(AddTransform(Kind::RotationZ, t, {toDegrees, 0, 0}, duration));
}

Tween Tween::Field(Component& component, float* field, float to, float duration) {
    return Tween(
        AddTween(Kind::Field, component.gameObject(), &component, field, {to, 0, 0}, duration));
}

Tween Tween::Float(GameObject* owner, float from, float to, float duration,
                   std::function<void(float)> setter) {
    if (!setter) {
        EngineAssert(false, "Tween::Float was given no setter");
        return {};
    }
    std::uint64_t id = AddTween(Kind::Setter, owner, nullptr, nullptr, {to, 0, 0}, duration);
    if (Record* r = Find(id)) {
        r->from.x = from;
        CallbacksOf(*r).setter = std::move(setter);
    }
    return Tween(id);
}

Tween DelayedCall(GameObject* owner, float seconds, std::function<void()> fn, bool unscaled) {
    if (!fn) {
        EngineAssert(false, "DelayedCall was given no function");
        return {};
    }
    std::uint64_t id = AddTween(Kind::Call, owner, nullptr, nullptr, {}, seconds);
    if (Record* r = Find(id)) {
        CallbacksOf(*r).onComplete = std::move(fn);
        r->unscaled = unscaled;
    }
    return Tween(id);
}

// --- settings --------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (Record* r = Find(id_)) r->ease = std::uint8_t(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Record* r = Find(id_); r && !r->started) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    Record* r = Find(id_);
    if (!r) return *this;
    if (count == 0 || count < -1) {
        EngineAssert(false, "SetLoops(" + std::to_string(count) +
                                "): give 1 or more plays, or -1 for forever; playing once");
        count = 1;
    }
    if (count < 0 && r->duration <= 0) {
        EngineAssert(false, "SetLoops(-1) on a tween of no duration; playing once");
        count = 1;
    }
    r->loops = count;
    r->yoyo = type == LoopType::Yoyo;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (Record* r = Find(id_)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (Record* r = Find(id_)) CallbacksOf(*r).onComplete = std::move(fn);
    return *this;
}

// --- control ---------------------------------------------------------------------------------

bool Tween::IsActive() const {
    Record* r = Find(id_);
    return r && OwnerAlive(*r);
}

void Tween::Kill(bool complete) {
    Record* r = Find(id_);
    if (!r) return;
    if (!complete || !OwnerAlive(*r)) {
        Retire(*r);
        return;
    }
    if (!r->started) {
        CaptureStart(*r);
        r->started = true;
    }
    Finish(S().slots[SlotOf(id_)].index, FinalProgress(*r));
}

int Tween::Kill(GameObject* target) {
    if (!target) return 0;
    ObjectSlots::Handle h = target->handle();
    return KillWhere([h](const Record& r) { return SameObject(r.owner, h); });
}

int Tween::Kill(Transform& target) {
    return Kill(target.gameObject());
}

bool Tween::IsTweening(const GameObject* target) {
    if (!target) return false;
    ObjectSlots::Handle h = target->handle();
    for (const auto& r : S().records)
        if (!r.dead && r.kind != Kind::Call && OwnerAlive(r) && SameObject(r.owner, h)) return true;
    return false;
}

int Tween::KillAll() {
    return KillWhere([](const Record&) { return true; });
}

// --- system ----------------------------------------------------------------------------------

void TweenSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    State& s = S();
    if (s.advancing) {
        EngineAssert(false, "TweenSystem::Advance called from inside a tween callback");
        return;
    }
    s.advancing = true;
    const double scaled = std::max(0.0f, deltaTime);
    const double unscaled = std::max(0.0f, unscaledDeltaTime);
    const std::uint32_t clears = s.clears;
    // Tweens made by the callbacks below are appended past `count` and start next time.
    const std::size_t count = s.records.size();
    // The targets lie wherever their objects do; asking for them a little ahead keeps a scene of
    // many tweens from waiting on memory at every write. Reading a target's address needs its
    // record, so the records are asked for further ahead still. A prefetch never faults, so a
    // target that has gone meanwhile does no harm.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < count && s.clears == clears; ++i) {
        if (i + 2 * kAhead < count) {
            const char* ahead = reinterpret_cast<const char*>(&s.records[i + 2 * kAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + sizeof(Record) - 1);
        }
        if (i + kAhead < count) __builtin_prefetch(s.records[i + kAhead].target);
        Record& r = s.records[i];
        if (r.dead) continue;
        if (!OwnerAlive(r)) {
            Retire(r);
            continue;
        }
        float p = 0;
        Phase phase = Step(r, r.unscaled ? unscaled : scaled, p);
        if (phase == Phase::Running)
            Write(i, p);
        else if (phase == Phase::Finished)
            Finish(i, p);
    }
    Compact();
    s.advancing = false;
}

void TweenSystem::Clear() {
    State& s = S();
    // Swapped out first: the callbacks' captures are destroyed after the system is consistent.
    LargeVector<Record> old;
    old.swap(s.records);
    std::vector<Callbacks> oldCallbacks;
    oldCallbacks.swap(s.callbacks);
    s.slots.clear();
    s.freeSlots.clear();
    s.retired = 0;
    ++s.clears;
}

int TweenSystem::ActiveCount() {
    int n = 0;
    for (const auto& r : S().records)
        if (!r.dead && OwnerAlive(r)) ++n;
    return n;
}

}  // namespace engine
