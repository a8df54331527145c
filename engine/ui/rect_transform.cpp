/*
 * Derives a UI object's rectangle from its parent's and keeps its anchored position steady while
 * the parent or its own anchors change. A changed layout field bumps a global version; cached
 * rects and the sync methods compare their stored version with it and do work only when it has
 * moved. Sync shifts localPosition by the movement of the anchor reference, so anchored positions
 * and world corners are read after syncing. Sizes resolve up the parents until a root canvas or an
 * object without a RectTransform ends the climb.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/layout_version.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
constexpr float kTinyScale = 1e-6f;

const Canvas* RootCanvasOn(const GameObject* obj) {
    const Canvas* c = obj ? obj->GetComponent<Canvas>() : nullptr;
    return c && c->isRootCanvas() ? c : nullptr;
}

bool SameHandle(ObjectSlots::Handle a, ObjectSlots::Handle b) {
    return a.index == b.index && a.generation == b.generation;
}

float& Component2(Vec2& v, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}
}  // namespace

LayoutVec2& LayoutVec2::operator=(Vec2 v) {
    // Writing an equal value leaves the caches valid, so a layout group that sets the same anchors
    // and sizes every frame does not invalidate them.
    if (v == value_) return *this;
    value_ = v;
    if (owner_) owner_->MarkLayoutDirty();
    return *this;
}

void RectTransform::MarkLayoutDirty() {
    LayoutVersion::Bump();
    if (gameObject()) Canvas::MarkLayoutDirty(gameObject(), false);
}

RectTransform* RectTransform::Of(GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* rt = obj->GetComponent<RectTransform>()) return rt;
    return obj->AddComponent<RectTransform>();
}

Rect RectTransform::RectOf(const GameObject* obj) {
    if (!obj) return {};
    // This test must come before rect(): ComputeRect sends a root canvas back here, and calling
    // rect() for it would recurse without end.
    if (RootCanvasOn(obj)) {
        Vec2 s = Canvas::RootSize();
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    if (auto* rt = obj->GetComponent<RectTransform>()) return rt->rect();
    return {};
}

Rect RectTransform::rect() const {
    std::uint64_t version = LayoutVersion::Current();
    if (rectVersion_ != version) {
        rect_ = ComputeRect();
        rectVersion_ = version;
    }
    return rect_;
}

Rect RectTransform::ComputeRect() const {
    if (!gameObject())
        return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
    if (RootCanvasOn(gameObject())) return RectOf(gameObject());
    Vec2 parentSize = RectOf(gameObject()->parent()).size();
    // The anchor span takes its share of the parent and sizeDelta adds to it. A parent 800 wide
    // with anchors at 0.25 and 0.75 and a sizeDelta of -20 gives 400 - 20 = 380.
    Vec2 size{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
              parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    Rect p = RectOf(gameObject()->parent());
    // The pivot picks the point between the anchors. In a parent spanning -400 to 400, anchors 0
    // and 1 with a pivot of 0.25 put the reference at -200.
    Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
           anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {p.x + p.width * a.x, p.y + p.height * a.y};
}

void RectTransform::Sync() const {
    // Nothing that moves the anchor reference has changed since the last look.
    std::uint64_t version = LayoutVersion::Current();
    if (synced_ && syncedVersion_ == version) return;
    syncedVersion_ = version;
    if (RootCanvasOn(gameObject())) return;  // driven by the screen
    GameObject* parent = gameObject()->parent();
    ObjectSlots::Handle parentHandle = parent ? parent->handle() : ObjectSlots::Handle{};
    Vec2 ref = AnchorReference();
    // A first look or a new parent only records the reference and leaves localPosition alone.
    // Under the same parent, a reference going from -400 to -500 moves localPosition.x by -100, so
    // their difference, the anchored position, is unchanged.
    if (synced_ && SameHandle(parentHandle, syncedParent_)) {
        Vec2 d = ref - syncedReference_;
        localPosition().x += d.x;
        localPosition().y += d.y;
    }
    syncedReference_ = ref;
    syncedParent_ = parentHandle;
    synced_ = true;
}

void RectTransform::SyncChain() const {
    std::uint64_t version = LayoutVersion::Current();
    if (chainSyncedVersion_ == version) return;
    chainSyncedVersion_ = version;
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        if (auto* c = g->GetComponent<Canvas>()) c->UpdateRootTransform();
        if (auto* rt = g->GetComponent<RectTransform>()) rt->Sync();
    }
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return Vec2(localPosition()) - syncedReference_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Brings syncedReference_ up to date first; against an old reference the new position would be
    // shifted again by the next Sync.
    Sync();
    localPosition().x = syncedReference_.x + p.x;
    localPosition().y = syncedReference_.y + p.y;
}

Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    // The opposite corner stays put because size and position change together. With width 100, a
    // centred pivot and position 0, moving the left offset from -50 to -70 gives width 120 and
    // position -10, so the right offset is still 50.
    sizeDelta -= d;
    SetAnchoredPosition(anchoredPosition() + Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta += d;
    SetAnchoredPosition(anchoredPosition() + Vec2{d.x * pivot.x, d.y * pivot.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize = RectOf(gameObject()->parent()).size();
    Vec2 span = anchorMax - anchorMin;
    Vec2 delta = sizeDelta;
    // Solves the size formula of ComputeRect for sizeDelta: a size of 300 across half of an 800
    // wide parent needs 300 - 400 = -100. The other axis keeps its value.
    Component2(delta, axis) = size - Component2(parentSize, axis) * Component2(span, axis);
    sizeDelta = delta;
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::StretchToParent() {
    Sync();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    // The corners pass through every ancestor's transform, so the whole chain has to be current,
    // not just this object.
    SyncChain();
    Rect r = rect();
    const Transform& t = gameObject()->transform;
    return {Vec2(t.TransformPoint({r.x, r.y})), Vec2(t.TransformPoint({r.x, r.y + r.height})),
            Vec2(t.TransformPoint({r.x + r.width, r.y + r.height})),
            Vec2(t.TransformPoint({r.x + r.width, r.y}))};
}

bool RectTransform::Contains(Vec2 screenPoint) const {
    SyncChain();
    return ContainsSynced(screenPoint);
}

bool RectTransform::ContainsSynced(Vec2 screenPoint) const {
    const Transform& t = gameObject()->transform;
    // A rect shrunk to nothing (a popup at the start of its open tween) covers no point; the
    // inverse transform would fold every point onto its pivot.
    Vec3 s = t.lossyScale();
    if (std::fabs(s.x) < kTinyScale || std::fabs(s.y) < kTinyScale) return false;
    return rect().Contains(Vec2(t.InverseTransformPoint(screenPoint)));
}

GameObject* CreateUIObject(const std::string& name, GameObject* parent) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->AddComponent<RectTransform>();
    return obj;
}

}  // namespace engine
