#pragma once
// Skeletal characters: the animation registry (SkeletonData), the track state (TrackEntry) and
// the behaviour that runs it (SkeletonAnimation). The front end poses the parts procedurally from
// the animation names and times kept here.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace engine {

// Animation lengths and skins per skeleton name.
class SkeletonData {
  public:
    static constexpr float kDefaultDuration = 1.0f;

    // Replaces the animations of `skeleton`.
    static void Register(const std::string& skeleton, std::map<std::string, float> animations);
    // Replaces the skins of `skeleton`. A skeleton without a skin list accepts any skin name.
    static void RegisterSkins(const std::string& skeleton, std::set<std::string> skins);
    // The registered length, or kDefaultDuration for an unknown skeleton or animation.
    static float Duration(const std::string& skeleton, const std::string& animation);
    static bool HasAnimation(const std::string& skeleton, const std::string& animation);
    static bool HasSkin(const std::string& skeleton, const std::string& skin);
    static void Clear();
};

struct TrackEntry {
    std::string animation;
    bool loop = false;
    float trackTime = 0;  // seconds this entry has played, in its own time
    float duration = SkeletonData::kDefaultDuration;
    float timeScale = 1;
    float delay = 0;  // seconds still to wait before it plays (a queued entry's offset)
    int trackIndex = 0;
    // Each time a looping entry passes its end; once when a non-looping entry ends.
    std::function<void(TrackEntry*)> complete;

    // The pose time the front end draws: wraps when looping, holds the last pose otherwise.
    float AnimationTime() const;
    bool IsComplete() const { return !loop && trackTime >= duration; }

  private:
    friend class SkeletonAnimation;
    float startAt = 0;  // queued: trackTime of the previous entry at which this one takes over
    bool completeFired = false;
};

class SkeletonAnimation : public Behaviour {
    ENGINE_COMPONENT(SkeletonAnimation, Behaviour)
  public:
    std::string skeletonName;
    float timeScale = 1;
    // Played on track 0 each time the object becomes active, when set.
    std::string startingAnimation;
    bool startingLoop = false;
    Color color;
    int sortingOrder = 0;
    // Fired for every entry of every track, after the entry's own listener.
    std::function<void(TrackEntry*)> onComplete;

    // Replaces the track's current entry and its queue. Entry pointers stay valid at least until
    // the next frame's update, even after they were replaced.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queued to start `delay` seconds after the previous entry ends (a looping one ends at the end
    // of the cycle it is in). On an empty track it starts after `delay` seconds.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;
    // The current animation's name, empty when the track is empty.
    std::string CurrentAnimation(int track) const;
    int trackCount() const { return int(tracks_.size()); }

    // False (logged) when the skeleton has no such skin; the current skin then stays.
    bool SetSkin(const std::string& name);
    const std::string& skinName() const { return skin_; }
    void SetSlotsToSetupPose() { ++setupPoseCount_; }
    // How many times the pose was reset, so the front end redraws and tests can see it.
    int setupPoseCount() const { return setupPoseCount_; }

    // Advances every track by `delta` seconds × timeScale, firing completions. Update calls it with
    // the frame's delta; Advance(0) refreshes at once (after a skin change).
    void Advance(float delta);

    void OnEnable() override;
    void Update() override;

  private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    std::unique_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop);
    Track* TrackAt(int track, const char* verb);
    void Retire(std::unique_ptr<TrackEntry> e);
    void AdvanceTrack(int index, float delta);
    // Runs the listeners; false when they replaced or cleared the entry.
    bool FireComplete(int index, TrackEntry* e);

    std::vector<Track> tracks_;
    // Replaced entries are kept a frame, so a listener may replace the entry that called it.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    std::string skin_ = "default";
    int setupPoseCount_ = 0;
    bool advancing_ = false;
};

}  // namespace engine
