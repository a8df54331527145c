#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
Vec2 ScreenSize() {
    if (!Runtime::HasCurrent()) return Canvas::kReferenceResolution;
    const Runtime& rt = Runtime::Current();
    // A window minimised to nothing keeps the reference mapping rather than a zero scale.
    if (rt.screenWidth() <= 0 || rt.screenHeight() <= 0) return Canvas::kReferenceResolution;
    return {float(rt.screenWidth()), float(rt.screenHeight())};
}

Canvas* ParentCanvas(const Canvas* c) {
    GameObject* p = c->gameObject()->parent();
    return p ? p->GetComponentInParent<Canvas>() : nullptr;
}

// What the canvas pass carries down the tree.
struct WalkState {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    bool canvasEnabled = true;
    bool raycasterOn = true;
    float alpha = 1;
    bool blocksRaycasts = true;
};

void Walk(GameObject* g, WalkState st, std::vector<CanvasGraphic>* out) {
    if (!g->activeInHierarchy() || g->destroyRequested()) return;
    if (auto* c = g->GetComponent<Canvas>()) {
        if (!st.canvas) {
            c->UpdateRootTransform();
            st.sortingOrder = c->sortingOrder;
        } else if (c->overrideSorting) {
            st.sortingOrder = c->sortingOrder;
        }
        st.canvas = c;
        st.canvasEnabled = st.canvasEnabled && c->enabled;
        if (auto* r = g->GetComponent<GraphicRaycaster>()) st.raycasterOn = r->enabled;
    }
    if (auto* group = g->GetComponent<CanvasGroup>()) {
        st.alpha *= group->alpha;
        st.blocksRaycasts = st.blocksRaycasts && group->blocksRaycasts;
    }
    if (st.canvas) {
        if (auto* rt = g->GetComponent<RectTransform>()) rt->Sync();
        if (out && st.canvasEnabled) {
            for (Graphic* gr : g->GetComponents<Graphic>()) {
                if (!gr->enabled) continue;
                out->push_back({gr, st.canvas, st.sortingOrder, std::clamp(st.alpha, 0.0f, 1.0f),
                                gr->raycastTarget && st.blocksRaycasts && st.raycasterOn});
            }
        }
    }
    for (GameObject* child : g->children()) Walk(child, st, out);
}

void WalkWorld(std::vector<CanvasGraphic>* out) {
    if (!World::Exists()) return;
    for (GameObject* root : World::Get().roots()) Walk(root, {}, out);
}
}  // namespace

bool Canvas::isRootCanvas() const {
    return ParentCanvas(this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* c = const_cast<Canvas*>(this);
    while (Canvas* p = ParentCanvas(c)) c = p;
    return c;
}

int Canvas::effectiveSortingOrder() const {
    Canvas* parent = ParentCanvas(this);
    if (!parent || overrideSorting) return sortingOrder;
    return parent->effectiveSortingOrder();
}

float Canvas::ScreenScaleFactor() {
    Vec2 s = ScreenSize();
    return std::min(s.x / kReferenceResolution.x, s.y / kReferenceResolution.y);
}

Vec2 Canvas::RootSize() {
    return ScreenSize() / ScreenScaleFactor();
}

void Canvas::UpdateRootTransform() {
    if (!isRootCanvas()) return;
    Transform& t = gameObject()->transform;
    Vec2 screen = ScreenSize();
    float scale = ScreenScaleFactor();
    t.SetPosition({screen.x / 2, screen.y / 2, t.position().z});
    t.SetRotationZ(0);
    Transform* parent = t.parent();
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    t.localScale = {ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale,
                    t.localScale.z};
}

void Canvas::RefreshAll() {
    WalkWorld(nullptr);
}

std::vector<CanvasGraphic> CollectCanvasGraphics() {
    std::vector<CanvasGraphic> out;
    WalkWorld(&out);
    std::stable_sort(out.begin(), out.end(), [](const CanvasGraphic& a, const CanvasGraphic& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    return out;
}

}  // namespace engine
