#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/layout_version.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

namespace {
// The canvases that exist, and the screen size they were last refreshed for.
struct Registry {
    std::vector<Canvas*> canvases;
    Vec2 screen{-1, -1};
    std::uint64_t pass = 0;
    // Set whenever a canvas is marked for a refresh, and cleared by a refresh that leaves none
    // marked: while it is clear and the screen stands still a refresh has nothing to do, and
    // returns before reading any canvas (the pointer pass and the window's digest both refresh
    // each frame, and mostly find nothing changed).
    bool anyDirty = true;
};

Registry& Canvases() {
    static Registry r;
    return r;
}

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

// Active, and neither it nor any ancestor is being destroyed.
bool Live(const GameObject* obj) {
    if (!obj->activeInHierarchy()) return false;
    for (const GameObject* g = obj; g; g = g->parent())
        if (g->destroyRequested()) return false;
    return true;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* obj) {
    for (const GameObject* g = obj; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

// Syncs every rect of an active subtree, parents before their children.
void SyncTree(GameObject* g) {
    if (!g->activeInHierarchy() || g->destroyRequested()) return;
    if (auto* rt = g->GetComponent<RectTransform>()) rt->Sync();
    for (GameObject* child : g->children()) SyncTree(child);
}

// Where an object sits in the tree: its sibling index at every level from its root down, so
// comparing two of them compares the objects' depth-first order.
std::vector<int> TreePosition(const GameObject* obj) {
    std::vector<int> path;
    for (const GameObject* g = obj; g; g = g->parent()) {
        const auto& siblings = g->parent() ? g->parent()->children() : World::Get().roots();
        path.push_back(int(std::find(siblings.begin(), siblings.end(), g) - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// The live root canvases in tree order.
std::vector<Canvas*> LiveRootCanvases() {
    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    for (Canvas* c : Canvases().canvases)
        if (c->gameObject() && c->isRootCanvas() && Live(c->gameObject()))
            found.emplace_back(TreePosition(c->gameObject()), c);
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

// What the graphics pass carries down a canvas's tree.
struct WalkState {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    bool canvasEnabled = true;
    bool raycasterOn = true;
    float alpha = 1;
    bool blocksRaycasts = true;
    const RectTransform* clip = nullptr;
};

void CollectGraphics(GameObject* g, WalkState st, std::vector<CanvasGraphic>& out) {
    if (!g->activeInHierarchy() || g->destroyRequested()) return;
    if (auto* c = g->GetComponent<Canvas>()) {
        if (!st.canvas || c->overrideSorting) st.sortingOrder = c->sortingOrder;
        st.canvas = c;
        st.canvasEnabled = st.canvasEnabled && c->enabled;
        if (auto* r = g->GetComponent<GraphicRaycaster>()) st.raycasterOn = r->enabled;
    }
    if (auto* group = g->GetComponent<CanvasGroup>()) {
        st.alpha *= group->alpha;
        st.blocksRaycasts = st.blocksRaycasts && group->blocksRaycasts;
    }
    if (st.canvasEnabled) {
        for (Graphic* gr : g->GetComponents<Graphic>()) {
            if (!gr->enabled) continue;
            out.push_back({gr, st.canvas, st.sortingOrder, std::clamp(st.alpha, 0.0f, 1.0f),
                           gr->raycastTarget && st.blocksRaycasts && st.raycasterOn, st.clip});
        }
    }
    // The scroll view's own graphics are its frame; what it scrolls is cut to its viewport.
    if (auto* scroll = g->GetComponent<ScrollRect>()) {
        const RectTransform* view = scroll->viewport.Get();
        st.clip = view ? view : RectTransform::Of(g);
    }
    for (GameObject* child : g->children()) CollectGraphics(child, st, out);
}
}  // namespace

Canvas::Canvas() {
    Registry& r = Canvases();
    if (r.canvases.empty()) World::SetTreeListener(&Canvas::MarkLayoutDirty);
    r.canvases.push_back(this);
    r.anyDirty = true;  // a new canvas starts marked
}

Canvas::~Canvas() {
    std::erase(Canvases().canvases, this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Canvases().canvases;
}

bool Canvas::isRootCanvas() const {
    // Only a re-parenting or a canvas added or removed can change it, and both move the version.
    std::uint64_t version = LayoutVersion::Current();
    if (rootVersion_ != version) {
        isRoot_ = ParentCanvas(this) == nullptr;
        rootVersion_ = version;
    }
    return isRoot_;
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

void Canvas::MarkLayoutDirty(GameObject* obj, bool subtree) {
    Registry& r = Canvases();
    if (r.canvases.empty() || !obj) return;
    for (GameObject* g = obj; g; g = g->parent()) {
        if (auto* c = g->GetComponent<Canvas>()) {
            c->dirty_ = true;
            r.anyDirty = true;
            break;
        }
    }
    if (!subtree) return;
    for (Canvas* c : r.canvases)
        if (!c->dirty_ && c->gameObject() && IsAncestorOrSelf(obj, c->gameObject())) {
            c->dirty_ = true;
            r.anyDirty = true;
        }
}

void Canvas::RefreshAll() {
    Registry& r = Canvases();
    if (r.canvases.empty()) return;
    Vec2 screen = ScreenSize();
    if (!(screen == r.screen)) {
        r.screen = screen;
        for (Canvas* c : r.canvases) c->dirty_ = true;
        r.anyDirty = true;
    }
    if (!r.anyDirty) return;
    // A sync below may mark a canvas again, which sets the flag again.
    r.anyDirty = false;
    std::uint64_t pass = ++r.pass;
    for (Canvas* c : r.canvases) {
        if (!c->dirty_) continue;
        if (!c->gameObject()) {
            r.anyDirty = true;  // not on an object yet: still marked for the next refresh
            continue;
        }
        // A canvas out of play is skipped; activating it, or what holds it, marks it again.
        c->dirty_ = false;
        Canvas* root = c->rootCanvas();
        if (root->refreshPass_ == pass || !Live(root->gameObject())) continue;
        root->refreshPass_ = pass;
        root->UpdateRootTransform();
        SyncTree(root->gameObject());
    }
}

std::vector<CanvasGraphic> CollectCanvasGraphics() {
    std::vector<CanvasGraphic> out;
    if (Canvases().canvases.empty()) return out;
    Canvas::RefreshAll();
    for (Canvas* root : LiveRootCanvases()) CollectGraphics(root->gameObject(), {}, out);
    std::stable_sort(out.begin(), out.end(), [](const CanvasGraphic& a, const CanvasGraphic& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    return out;
}

}  // namespace engine
