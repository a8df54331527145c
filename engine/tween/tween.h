#pragma once
// Tweens and delayed calls, advanced once a frame after the routines.
//
// Timing, exactly:
// - A tween starts on the first TweenSystem::Advance after it is made (one made during a frame's
//   Update or routines gets that frame's delta; one made inside a completion callback or setter
//   waits for the next Advance). It reads its start value when its delay has run out, so it
//   starts from wherever the property is at that moment.
// - Time left over when the delay runs out, or when a loop ends, carries into what follows, so
//   fixed steps stay in phase however many loops run.
// - A play of duration d ends on the Advance where its elapsed time reaches d - 1e-6: the
//   property is set exactly to its end value (no float drift) and the completion runs in that
//   same Advance, after the value is set.
// - A tween whose owner object (or animated component) is destroyed is dropped at the next
//   Advance without touching it and without its completion. An inactive owner does not pause it.
#include <cstdint>
#include <functional>

#include "engine/math/vec.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class SpriteRenderer;
class Image;
class Text;
class CanvasGroup;

// Easings map a play's progress p in [0, 1] to a factor k; the property is start + (end-start)·k.
enum class Ease {
    Linear,
    OutQuad,  // the default
    OutCubic,
    OutBack,  // overshoots a little, then settles
    Spring,   // overshoots (about 12%) and swings to rest exactly on the end value
    // A damped swing about the start: k starts at 0, swings to about +0.9 toward the end value,
    // then alternately away and back, shrinking, and is exactly 0 at p = 1. So for Shake the
    // end value names the reach of the first swing (amplitude = end - start) and the property
    // finishes where it started.
    Shake,
};

// Restart jumps back to the start for every play; Yoyo plays forward, then backward, and so on
// (each direction counts as one play).
enum class LoopType { Restart, Yoyo };

// A handle to a running tween or delayed call. It is checked by generation, so it may be kept
// after the tween ends or is killed: it then reads as inactive and every call on it does nothing.
class Tween {
  public:
    Tween() = default;

    // Transform: world position, local position, one axis of either, local scale, local z
    // rotation (degrees, turned through the plain difference, not the shortest way).
    static Tween Move(Transform& t, Vec3 to, float duration);
    static Tween LocalMove(Transform& t, Vec3 to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    static Tween Scale(Transform& t, Vec3 to, float duration);
    static Tween Scale(Transform& t, float to, float duration);  // all three axes
    static Tween RotateZ(Transform& t, float toDegrees, float duration);

    // Opacity (the colour's alpha, or the group's alpha) and an image's fill amount. Owned by
    // the component's object; dropped too if the component alone is destroyed.
    static Tween Fade(SpriteRenderer& renderer, float toAlpha, float duration);
    static Tween Fade(Image& image, float toAlpha, float duration);
    static Tween Fade(Text& text, float toAlpha, float duration);
    static Tween Fade(CanvasGroup& group, float toAlpha, float duration);
    static Tween FillAmount(Image& image, float to, float duration);

    // Any float, from a given value, written through `setter` every frame of the tween.
    static Tween Float(GameObject* owner, float from, float to, float duration,
                       std::function<void(float)> setter);

    Tween& SetEase(Ease ease);
    // Waits this long before reading the start value; ignored once the tween has started.
    Tween& SetDelay(float seconds);
    // `count` plays in all (1 is the default), or -1 for forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled tweens run on Time::unscaledDeltaTime, so they keep going while timeScale is 0.
    Tween& SetUnscaled(bool unscaled = true);
    // Runs once, when the last play ends; never for a forever loop, nor for a tween that is
    // killed or loses its owner, unless Kill(true) completes it.
    Tween& OnComplete(std::function<void()> fn);

    bool IsActive() const;
    // With `complete`, the property jumps to the value the tween would end on (for a forever
    // loop, the end of the current play) and the completion runs now.
    void Kill(bool complete = false);

    // Every tween owned by the object (transform tweens, fades of its components, Float tweens
    // given it as owner), without completions. Delayed calls are not counted: they stop through
    // their own handle or with their owner. Returns how many were killed.
    static int Kill(GameObject* target);
    static int Kill(Transform& target);
    // Every tween (not delayed calls); returns how many.
    static int KillAll();
    // Whether a tween owned by the object is still running (delayed calls are not counted).
    static bool IsTweening(const GameObject* target);

  private:
    friend Tween DelayedCall(GameObject*, float, std::function<void()>, bool);
    explicit Tween(std::uint64_t id) : id_(id) {}
    // A float field of a component (alpha, fill amount), guarded by the component's life.
    static Tween Field(Component& component, float* field, float to, float duration);
    std::uint64_t id_ = 0;  // slot in the low half, generation (never 0 when live) in the high
};

// Calls `fn` once, in TweenSystem::Advance, on the frame `seconds` (game time, or real time when
// `unscaled`) have passed. It is a tween without a property whose completion is `fn`: the handle
// kills it (Kill(true) calls `fn` at once), and it dies with its owner without calling `fn`.
Tween DelayedCall(GameObject* owner, float seconds, std::function<void()> fn,
                  bool unscaled = false);

class TweenSystem {
  public:
    // Advances every tween and delayed call; those whose owner is gone are dropped first.
    static void Advance(float deltaTime, float unscaledDeltaTime);
    // Drops everything, without completions (the runtime calls it when it shuts down).
    static void Clear();
    // Tweens and delayed calls still running.
    static int ActiveCount();
};

}  // namespace engine
