/*
 * Moves a content rect inside a view by measuring both in the viewport's local space. GetBounds
 * supplies that measurement for clamping, normalized positions and drags, and MoveContent converts
 * a delta from there into the space of the content's parent. A drag records the cursor and the
 * content's lower-left corner when it begins, and each later move is aimed from those records, so
 * steps do not accumulate error and the content picks up the cursor again after being held at an
 * edge. OnDrag does nothing until OnBeginDrag has succeeded.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <limits>

#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
constexpr float kEpsilon = 0.001f;

float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

bool ScrollRect::GetBounds(Bounds& contentBounds, Bounds& viewBounds) const {
    RectTransform* c = content.Get();
    if (!c) return false;
    RectTransform* view = ViewRect();
    Rect vr = view->rect();
    viewBounds = {vr.min(), vr.max()};
    const Transform& vt = view->gameObject()->transform;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Inverted infinite bounds let the first corner replace both ends.
    contentBounds = {{kInf, kInf}, {-kInf, -kInf}};
    // All four corners count, because a rotation between content and view can make a different one
    // the extreme.
    for (Vec2 corner : c->GetWorldCorners()) {
        Vec2 p = vt.InverseTransformPoint(corner);
        contentBounds.min = {std::min(contentBounds.min.x, p.x),
                             std::min(contentBounds.min.y, p.y)};
        contentBounds.max = {std::max(contentBounds.max.x, p.x),
                             std::max(contentBounds.max.y, p.y)};
    }
    // A content smaller than the view is held as if it were the view's size, placed by its pivot.
    Vec2 pivot = c->pivot;
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 400, a content of 300 and a pivot of 0.25, the excess of 100 lowers the
        // minimum by 25 and raises the maximum by 75. A pivot of 1 leaves the maximum where it is,
        // which pins a short list to the top.
        float excess = (Axis(viewBounds.max, axis) - Axis(viewBounds.min, axis)) -
                       (Axis(contentBounds.max, axis) - Axis(contentBounds.min, axis));
        if (excess <= 0) continue;
        Axis(contentBounds.min, axis) -= excess * Axis(pivot, axis);
        Axis(contentBounds.max, axis) += excess * (1 - Axis(pivot, axis));
    }
    return true;
}

void ScrollRect::MoveContent(Vec2 viewDelta) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Transform& vt = ViewRect()->gameObject()->transform;
    // A delta cannot go through a point transform directly. Converting two points and subtracting
    // them cancels the translation and keeps scale and rotation.
    Vec3 a = vt.TransformPoint({0, 0});
    Vec3 b = vt.TransformPoint(viewDelta);
    if (Transform* parent = c->gameObject()->transform.parent()) {
        a = parent->InverseTransformPoint(a);
        b = parent->InverseTransformPoint(b);
    }
    Vec3& local = c->gameObject()->transform.localPosition;
    local.x += b.x - a.x;
    local.y += b.y - a.y;
}

void ScrollRect::Clamp() {
    Bounds cb, vb;
    if (!GetBounds(cb, vb)) return;
    Vec2 offset{};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float minOffset = Axis(vb.min, axis) - Axis(cb.min, axis);
        float maxOffset = Axis(vb.max, axis) - Axis(cb.max, axis);
        // A negative minOffset is a gap at the left or bottom: with a view of 0 to 400 and content
        // of 30 to 630, the content moves by -30. As GetBounds makes the content at least as large
        // as the view, closing one gap does not open the other.
        if (minOffset < -kEpsilon)
            Axis(offset, axis) = minOffset;
        else if (maxOffset > kEpsilon)
            Axis(offset, axis) = maxOffset;
    }
    if (offset.x != 0 || offset.y != 0) MoveContent(offset);
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds cb, vb;
    if (!GetBounds(cb, vb)) return {};
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden =
            (Axis(cb.max, axis) - Axis(cb.min, axis)) - (Axis(vb.max, axis) - Axis(vb.min, axis));
        float shown = Axis(vb.min, axis) - Axis(cb.min, axis);
        // With 600 units hidden and 150 of them before the view's minimum edge, the result is
        // 0.25. When nothing is hidden the division is skipped and the answer is 0 or 1.
        Axis(out, axis) = hidden <= kEpsilon ? (shown > kEpsilon ? 1.0f : 0.0f) : shown / hidden;
    }
    return out;
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    // Children added since the last pass must count towards the content's size before it is
    // measured.
    if (auto* layout = c->GetComponent<LayoutGroup>()) layout->Rebuild();
    Bounds cb, vb;
    if (!GetBounds(cb, vb)) return;
    float hidden =
        (Axis(cb.max, axis) - Axis(cb.min, axis)) - (Axis(vb.max, axis) - Axis(vb.min, axis));
    // The inverse of normalizedPosition: 0.25 of 600 hidden units puts the content's minimum 150
    // before the view's. The horizontal and vertical switches are not consulted here.
    float targetMin = Axis(vb.min, axis) - std::clamp(value, 0.0f, 1.0f) * std::max(hidden, 0.0f);
    Vec2 delta{};
    Axis(delta, axis) = targetMin - Axis(cb.min, axis);
    MoveContent(delta);
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetAxisNormalized(0, p.x);
    SetAxisNormalized(1, p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetAxisNormalized(0, x);
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetAxisNormalized(1, y);
}

void ScrollRect::OnBeginDrag(Vec2 screen) {
    Bounds cb, vb;
    if (!isActiveAndEnabled() || !GetBounds(cb, vb)) return;
    dragging_ = true;
    dragStartCursor_ = ViewRect()->gameObject()->transform.InverseTransformPoint(screen);
    dragStartContent_ = cb.min;
}

void ScrollRect::OnDrag(Vec2 screen) {
    Bounds cb, vb;
    if (!dragging_ || !GetBounds(cb, vb)) return;
    Vec2 cursor = ViewRect()->gameObject()->transform.InverseTransformPoint(screen);
    Vec2 target = dragStartContent_ + (cursor - dragStartCursor_);
    Vec2 delta{horizontal ? target.x - cb.min.x : 0, vertical ? target.y - cb.min.y : 0};
    MoveContent(delta);
    Clamp();
}

void ScrollRect::OnEndDrag() {
    dragging_ = false;
}

}  // namespace engine
