/*
 * Keeps animation lengths and skins per skeleton name, and plays queued animations on numbered
 * tracks. A new entry copies its length from the registry, so a later registration leaves existing
 * entries as they are. Each Update frees the entries replaced earlier, then takes every track
 * through its delay, play time, completion listeners and the switch to the next queued entry.
 * Listeners may change the tracks in the middle of this, so the advance checks after them that its
 * entry is still current, and replaced entries are parked rather than destroyed.
 */
#include "engine/render/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Absorbs float drift of fixed steps: a 0.8 s loop completes on frames 48, 96, ... at 1/60 s.
constexpr float kTimeEpsilon = 1e-5f;
// A zero-length queue would otherwise switch forever within one frame.
constexpr int kMaxSwitchesPerFrame = 64;

// Lengths and skins are registered separately and in either order; the half not yet registered is
// empty.
struct SkeletonRecord {
    std::map<std::string, float> animations;
    std::set<std::string> skins;
};

// Built on first use, so a registration made during static initialisation elsewhere finds it
// ready.
std::map<std::string, SkeletonRecord>& Registry() {
    static std::map<std::string, SkeletonRecord> r;
    return r;
}

const SkeletonRecord* Find(const std::string& skeleton) {
    auto it = Registry().find(skeleton);
    return it == Registry().end() ? nullptr : &it->second;
}

int CyclesAt(float t, float d) {
    return int(std::floor((t + kTimeEpsilon) / d));
}
}  // namespace

// --- SkeletonData ----------------------------------------------------------------------------

void SkeletonData::Register(const std::string& skeleton, std::map<std::string, float> animations) {
    Registry()[skeleton].animations = std::move(animations);
}

void SkeletonData::RegisterSkins(const std::string& skeleton, std::set<std::string> skins) {
    Registry()[skeleton].skins = std::move(skins);
}

float SkeletonData::Duration(const std::string& skeleton, const std::string& animation) {
    const SkeletonRecord* r = Find(skeleton);
    if (!r) return kDefaultDuration;
    auto it = r->animations.find(animation);
    return it == r->animations.end() ? kDefaultDuration : std::max(it->second, 0.0f);
}

bool SkeletonData::HasAnimation(const std::string& skeleton, const std::string& animation) {
    const SkeletonRecord* r = Find(skeleton);
    return r && r->animations.count(animation) > 0;
}

bool SkeletonData::HasSkin(const std::string& skeleton, const std::string& skin) {
    const SkeletonRecord* r = Find(skeleton);
    return !r || r->skins.empty() || r->skins.count(skin) > 0;
}

void SkeletonData::Clear() {
    Registry().clear();
}

// --- TrackEntry ------------------------------------------------------------------------------

float TrackEntry::AnimationTime() const {
    if (duration <= 0) return 0;
    if (!loop) return std::min(trackTime, duration);
    float t = std::fmod(trackTime, duration);
    // A time within the epsilon of the end shows the first pose, in step with CyclesAt, which
    // already counts that cycle as finished.
    return t + kTimeEpsilon >= duration ? 0 : t;
}

// --- SkeletonAnimation -----------------------------------------------------------------------

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track, const char* verb) {
    if (track < 0) {
        EngineAssert(false, std::string("SkeletonAnimation.") + verb + " on track " +
                                std::to_string(track) + " of '" + gameObject()->name + "'");
        return nullptr;
    }
    // Growing may move the tracks, so a Track pointer or reference is good only until a track is
    // next added. The entries are held by unique_ptr and keep their addresses.
    if (std::size_t(track) >= tracks_.size()) tracks_.resize(std::size_t(track) + 1);
    return &tracks_[std::size_t(track)];
}

std::unique_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const std::string& name,
                                                         bool loop) {
    auto e = std::make_unique<TrackEntry>();
    e->animation = name;
    e->loop = loop;
    e->duration = SkeletonData::Duration(skeletonName, name);
    e->trackIndex = track;
    return e;
}

void SkeletonAnimation::Retire(std::unique_ptr<TrackEntry> e) {
    if (e) retired_.push_back(std::move(e));
}

TrackEntry* SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    Track* t = TrackAt(track, "SetAnimation");
    if (!t) return nullptr;
    Retire(std::move(t->current));
    for (auto& q : t->queue) Retire(std::move(q));
    t->queue.clear();
    t->current = MakeEntry(track, name, loop);
    return t->current.get();
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop,
                                            float delay) {
    Track* t = TrackAt(track, "AddAnimation");
    if (!t) return nullptr;
    delay = std::max(delay, 0.0f);
    auto e = MakeEntry(track, name, loop);
    TrackEntry* raw = e.get();
    // With nothing to wait for, the entry becomes current at once and sits out its delay there, so
    // GetCurrent already returns it while it waits.
    if (!t->current) {
        e->delay = delay;
        t->current = std::move(e);
        return raw;
    }
    // The end of the previous entry, in that entry's own time.
    const TrackEntry* prev = t->queue.empty() ? t->current.get() : t->queue.back().get();
    float end = prev->duration;
    // A loop of 0.8 s at trackTime 1.0 has finished 1 cycle, so it ends at 0.8 * 2 = 1.6. One
    // still in the queue is at time 0 and so ends after its first cycle.
    if (prev->loop && prev->duration > 0)
        end = prev->duration * float(CyclesAt(prev->trackTime, prev->duration) + 1);
    // A non-looping entry keeps counting after its end; if it is already past it, the delay runs
    // from now.
    end = std::max(end, prev->trackTime);
    e->delay = delay;
    // The delay is in track seconds and startAt in the previous entry's time, hence the factor:
    // end 1.6, delay 0.5 and timeScale 2 give 2.6. It is fixed here, so changing that timeScale
    // later does not move it.
    e->startAt = end + delay * prev->timeScale;
    t->queue.push_back(std::move(e));
    return raw;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || std::size_t(track) >= tracks_.size()) return;
    Track& t = tracks_[std::size_t(track)];
    Retire(std::move(t.current));
    for (auto& q : t.queue) Retire(std::move(q));
    t.queue.clear();
}

void SkeletonAnimation::ClearTracks() {
    for (int i = 0; i < int(tracks_.size()); ++i) ClearTrack(i);
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || std::size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[std::size_t(track)].current.get();
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    TrackEntry* e = GetCurrent(track);
    return e ? e->animation : std::string();
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!SkeletonData::HasSkin(skeletonName, name)) {
        Log("SKELETON: no skin '" + name + "' on '" + skeletonName + "', keeping '" + skin_ + "'");
        return false;
    }
    skin_ = name;
    return true;
}

bool SkeletonAnimation::FireComplete(int index, TrackEntry* e) {
    // Comparing addresses is enough: a replaced entry stays allocated in retired_, so its
    // successor cannot have the same address.
    auto still = [&] { return GetCurrent(index) == e; };
    // Copies, so a listener may reassign or clear them while it runs.
    if (auto own = e->complete) {
        own(e);
        if (!still()) return false;
    }
    if (auto all = onComplete) all(e);
    return still();
}

// Each turn plays one entry up to the takeover by the next, or to the end of the time given, and
// passes what is left of the time on to the next entry.
void SkeletonAnimation::AdvanceTrack(int index, float delta) {
    for (int switches = 0; switches < kMaxSwitchesPerFrame; ++switches) {
        TrackEntry* e = GetCurrent(index);
        if (!e) return;
        if (e->delay > 0) {
            if (delta + kTimeEpsilon < e->delay) {
                e->delay -= delta;
                return;
            }
            // The rest of the step is played at once: a delay of 0.5 and a step of 0.75 leave
            // 0.25.
            delta = std::max(delta - e->delay, 0.0f);
            e->delay = 0;
        }
        Track& t = tracks_[std::size_t(index)];
        TrackEntry* next = t.queue.empty() ? nullptr : t.queue.front().get();
        float before = e->trackTime;
        float after = before + delta * e->timeScale;
        bool takeOver = next && after + kTimeEpsilon >= next->startAt;
        // Stopping at startAt keeps the old entry from completing cycles that belong to its
        // successor's time. The max keeps trackTime from moving back when startAt has already
        // passed.
        float until = takeOver ? std::max(next->startAt, before) : after;
        e->trackTime = until;

        float d = e->duration;
        int completions = 0;
        if (e->loop) {
            // A loop without length has no cycles to count, so it completes once per step in which
            // its time moves.
            completions = d > 0 ? CyclesAt(until, d) - CyclesAt(before, d) : (until > before);
        } else {
            // A finished entry that was rewound (trackTime set back) completes again.
            if (before + kTimeEpsilon < d) e->completeFired = false;
            if (!e->completeFired && until + kTimeEpsilon >= d) {
                e->completeFired = true;
                completions = 1;
            }
        }
        // A step may cross several loop ends, and each gets its own call. Once a listener has
        // replaced the entry, the remaining calls and the rest of the step are dropped.
        for (int i = 0; i < completions; ++i)
            if (!FireComplete(index, e)) return;
        if (!takeOver) return;

        // Converts the overshoot from the entry's time back to track seconds: 0.5 too far at
        // timeScale 2 leaves 0.25.
        float leftover = e->timeScale > 0 ? (after - until) / e->timeScale : 0;
        // Looked up again because a listener may have added a track, which can move them all.
        Track& same = tracks_[std::size_t(index)];
        Retire(std::move(same.current));
        same.current = std::move(same.queue.front());
        same.queue.erase(same.queue.begin());
        // The wait is already part of startAt; keeping it would count it twice.
        same.current->delay = 0;
        if (leftover <= kTimeEpsilon) return;
        delta = leftover;
    }
}

void SkeletonAnimation::Advance(float delta) {
    if (advancing_) return;  // a listener's refresh during an advance adds nothing
    advancing_ = true;
    float scaled = std::max(delta, 0.0f) * timeScale;
    // The size is read on each turn, so a track added by a listener is advanced in this call too.
    for (int i = 0; i < int(tracks_.size()); ++i) AdvanceTrack(i, scaled);
    advancing_ = false;
}

void SkeletonAnimation::OnEnable() {
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
    // Cleared before the advance, so entries replaced by this frame's listeners live on until the
    // next update.
    retired_.clear();
    Advance(Time::deltaTime);
}

}  // namespace engine
