#include "engine/ui/event_system.h"

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/input/pointer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {
struct Press {
    bool active = false;
    Vec2 position{};
    ObjectRef<GameObject> target;
    ObjectRef<Selectable> clickable;
    ObjectRef<ScrollRect> scroll;
    bool dragging = false;
    bool clickCancelled = false;
};

Press g_press;
std::function<GameObject*(Vec2)> g_worldPicker;

// The nearest active, enabled component of type T on `obj` or above it.
template <class T>
T* NearestLive(GameObject* obj) {
    for (GameObject* g = obj; g; g = g->parent())
        for (T* t : g->GetComponents<T>())
            if (t->isActiveAndEnabled()) return t;
    return nullptr;
}

// OnPointerDown on every live handler of the first object, from `obj` upward, that has any.
void DeliverPointerDown(GameObject* obj, Vec2 position) {
    PointerEventData data{position};
    for (GameObject* g = obj; g; g = g->parent()) {
        std::vector<ObjectRef<Behaviour>> handlers;
        for (Behaviour* b : g->GetComponents<Behaviour>())
            if (b->isActiveAndEnabled() && b->pointerDownHandler()) handlers.emplace_back(b);
        if (handlers.empty()) continue;
        // A handler may deactivate or destroy its neighbours; those no longer live are skipped.
        for (auto& ref : handlers) {
            Behaviour* b = ref.Get();
            if (b && b->isActiveAndEnabled()) b->pointerDownHandler()->OnPointerDown(data);
        }
        return;
    }
}

void OnPress(Vec2 pos) {
    g_press = {};
    g_press.active = true;
    g_press.position = pos;
    if (GameObject* hit = EventSystem::Raycast(pos)) {
        g_press.target = hit;
        g_press.clickable = NearestLive<Selectable>(hit);
        g_press.scroll = NearestLive<ScrollRect>(hit);
        DeliverPointerDown(hit, pos);
    } else if (g_worldPicker) {
        if (GameObject* picked = g_worldPicker(pos)) DeliverPointerDown(picked, pos);
    }
}

void OnHeld(Vec2 pos) {
    ScrollRect* scroll = g_press.scroll.Get();
    if (!g_press.active || !scroll) return;
    if (!g_press.dragging) {
        if (Vec2::Distance(pos, g_press.position) <= EventSystem::kDragThreshold) return;
        g_press.dragging = true;
        g_press.clickCancelled = true;
        scroll->OnBeginDrag(
            g_press.position);  // the content follows the finger from where it went down
    }
    scroll->OnDrag(pos);
}

void OnRelease(Vec2 pos) {
    if (!g_press.active) return;
    OnHeld(pos);  // a release far from the press is a drag too, even with no held frame between
    if (ScrollRect* scroll = g_press.scroll.Get(); scroll && g_press.dragging) scroll->OnEndDrag();
    Selectable* clickable = g_press.clickable.Get();
    bool click = clickable && !g_press.clickCancelled;
    g_press = {};
    if (!click) return;
    GameObject* hit = EventSystem::Raycast(pos);
    if (hit && NearestLive<Selectable>(hit) == clickable) clickable->OnPointerClick();
}
}  // namespace

void EventSystem::ProcessPointer() {
    Vec2 pos = Input::mousePosition();
    if (Input::GetMouseButtonDown()) {
        OnPress(pos);
    } else if (Input::GetMouseButtonUp()) {
        OnRelease(pos);
    } else {
        Canvas::RefreshAll();  // pressing and releasing refresh through their raycast
        if (Input::GetMouseButton()) OnHeld(pos);
    }
}

GameObject* EventSystem::Raycast(Vec2 screen) {
    std::vector<CanvasGraphic> graphics = CollectCanvasGraphics();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (!it->raycastable) continue;
        GameObject* obj = it->graphic->gameObject();
        auto* rt = obj->GetComponent<RectTransform>();
        // Cards scrolled out of a list's view are out of reach too.
        if (rt && rt->ContainsSynced(screen) && (!it->clip || it->clip->ContainsSynced(screen)))
            return obj;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() {
    return Raycast(Input::mousePosition()) != nullptr;
}

GameObject* EventSystem::currentPressed() {
    return g_press.active ? g_press.target.Get() : nullptr;
}

void EventSystem::SetWorldPicker(std::function<GameObject*(Vec2 screen)> picker) {
    g_worldPicker = std::move(picker);
}

void EventSystem::Reset() {
    g_press = {};
    g_worldPicker = nullptr;
}

}  // namespace engine
