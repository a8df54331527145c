#pragma once
// The layout rectangle of a UI object: anchors, pivot and size relative to the parent's rect.
// The object's Transform stays the single truth for position, scale and rotation, so transform
// tweens animate UI too; the anchored position is read from and written to localPosition.
#include <array>
#include <string>

#include "engine/core/object.h"

namespace engine {

// A rectangle in an object's local space; (x, y) is its bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // Closed, like the trigger boxes: a point on an edge is inside.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

class RectTransform;

// A layout field of a RectTransform. It reads as a Vec2 (its x and y are read-only); writing a
// new value as a whole marks the layout dirty, so cached rects and their canvas are recomputed.
class LayoutVec2 {
  public:
    LayoutVec2(RectTransform* owner, Vec2 v) : owner_(owner), value_(v) {}
    LayoutVec2(const LayoutVec2&) = delete;
    LayoutVec2& operator=(const LayoutVec2& o) { return *this = o.value_; }
    LayoutVec2& operator=(Vec2 v);
    LayoutVec2& operator+=(Vec2 d) { return *this = value_ + d; }
    LayoutVec2& operator-=(Vec2 d) { return *this = value_ - d; }

    operator Vec2() const { return value_; }  // NOLINT: reads as the plain vector
    Vec2 get() const { return value_; }

    friend Vec2 operator+(const LayoutVec2& a, Vec2 b) { return a.value_ + b; }
    friend Vec2 operator-(const LayoutVec2& a, Vec2 b) { return a.value_ - b; }
    friend Vec2 operator*(const LayoutVec2& a, float s) { return a.value_ * s; }
    friend bool operator==(const LayoutVec2& a, const LayoutVec2& b) {
        return a.value_ == b.value_;
    }
    friend bool operator==(const LayoutVec2& a, Vec2 b) { return a.value_ == b; }

  private:
    RectTransform* owner_;
    Vec2 value_;

  public:
    const float& x = value_.x;
    const float& y = value_.y;
};

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform, Component)
  public:
    enum class Axis { Horizontal, Vertical };

    // Normalised points of the parent's rect; equal anchors give a fixed size, apart ones stretch.
    LayoutVec2 anchorMin{this, {0.5f, 0.5f}};
    LayoutVec2 anchorMax{this, {0.5f, 0.5f}};
    // Normalised point of this rect that localPosition places, and about which it scales and turns.
    LayoutVec2 pivot{this, {0.5f, 0.5f}};
    // The size beyond the span of the anchors (the plain size when the anchors meet).
    LayoutVec2 sizeDelta{this, {100, 100}};

    // The object's RectTransform, added (centred, 100 × 100) when it has none.
    static RectTransform* Of(GameObject* obj);

    // The pivot's position relative to the anchors' reference point (the anchors interpolated by
    // the pivot). When the parent's rect, the anchors or the pivot change, the anchored position is
    // kept and localPosition follows: a top-anchored bar stays at the top when the screen resizes.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // The lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vec2 size);
    // Anchors at the parent's corners and zero offsets: covers the parent (blockers, shades).
    void StretchToParent();

    // Local size, with its corner relative to the pivot. Cached until the layout changes.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right in screen pixels, through the scale and the
    // rotation of every ancestor.
    std::array<Vec2, 4> GetWorldCorners() const;
    bool Contains(Vec2 screenPoint) const;

    // Moves localPosition so the anchored position survives a change of the parent's rect, the
    // anchors or the pivot since the last look. The canvas refresh calls it for the canvases whose
    // layout changed; the methods above call it first. Re-parenting starts afresh from the new
    // localPosition.
    void Sync() const;
    // Sync of this object and every ancestor, root canvas included.
    void SyncChain() const;
    // A layout field changed: cached rects are stale and the canvas above needs a refresh.
    void MarkLayoutDirty();
    // Contains without syncing, for a pass that has just synced the whole tree.
    bool ContainsSynced(Vec2 screenPoint) const;

    // The rect of `obj` as a parent sees it: a root canvas's rect, a RectTransform's rect, or an
    // empty rect at the origin for a plain object.
    static Rect RectOf(const GameObject* obj);

  private:
    Vec2 AnchorReference() const;
    Rect ComputeRect() const;
    Vec3& localPosition() const { return gameObject()->transform.localPosition; }

    mutable Rect rect_{};
    mutable std::uint64_t rectVersion_ = 0;  // the layout version rect_ was computed at
    mutable Vec2 syncedReference_{};
    mutable ObjectSlots::Handle syncedParent_{};
    mutable std::uint64_t syncedVersion_ = 0;
    mutable std::uint64_t chainSyncedVersion_ = 0;
    mutable bool synced_ = false;
};

// A new object with a RectTransform, for building screens.
GameObject* CreateUIObject(const std::string& name, GameObject* parent = nullptr);

}  // namespace engine
