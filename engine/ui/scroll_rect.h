#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"

namespace engine {

class RectTransform;

// A scroll view: dragging the pointer over it moves `content` inside the viewport, clamped so
// the content never leaves a gap (a content smaller than the view stays put by its pivot). A drag
// that went past the event system's threshold cancels the click of the press that began it.
class ScrollRect : public Behaviour {
    ENGINE_COMPONENT(ScrollRect, Behaviour)
  public:
    ObjectRef<RectTransform> content;
    ObjectRef<RectTransform> viewport;  // null: this object's rect
    bool horizontal = true;
    bool vertical = true;

    // 0 shows the content's left / bottom edge, 1 its right / top edge. Setting one lays the
    // content out first when it carries a layout group, so it can follow building a list.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    bool dragging() const { return dragging_; }
    // Called by the event system, in screen pixels.
    void OnBeginDrag(Vec2 screen);
    void OnDrag(Vec2 screen);
    void OnEndDrag();

    void OnDisable() override { dragging_ = false; }

  private:
    struct Bounds {
        Vec2 min, max;
    };
    RectTransform* ViewRect() const;
    // Content bounds (grown to the view's size by the content's pivot) and view bounds, both in the
    // viewport's local space; false without a content.
    bool GetBounds(Bounds& contentBounds, Bounds& viewBounds) const;
    // Moves the content by a delta given in the viewport's local space.
    void MoveContent(Vec2 viewDelta);
    void Clamp();
    void SetAxisNormalized(int axis, float value);

    Vec2 dragStartCursor_{};   // viewport-local
    Vec2 dragStartContent_{};  // viewport-local bounds min of the content
    bool dragging_ = false;
};

}  // namespace engine
