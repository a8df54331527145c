/*
 * Sorts components into drawn kinds by testing their class, and remembers the answers at two
 * levels. AtPlace first tries the record left at the same position of an earlier walk, then falls
 * back on Of, which searches the classes met so far and runs the full chain of tests only for a
 * new one.
 */
#include "app/desktop/component_kind.h"

#include "engine/camera/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace app::desktop {

namespace {

template <class T>
bool Is(const engine::Component* c) {
    // Components are added by type; one made otherwise is asked the slow way.
    if (c->componentType() != &engine::kComponentType<engine::Component>) return c->Is<T>();
    return dynamic_cast<const T*>(c) != nullptr;
}

}  // namespace

DrawnKind KindOfComponent(const engine::Component* c) {
    if (Is<engine::SpriteRenderer>(c)) return DrawnKind::Sprite;
    if (Is<engine::LineRenderer>(c)) return DrawnKind::Line;
    if (Is<engine::SkeletonAnimation>(c)) return DrawnKind::Skeleton;
    if (Is<engine::ParticleSystem>(c)) return DrawnKind::Particles;
    // Image and Text must be tried before settling for Graphic, and whatever is a Graphic returns
    // here without reaching the tests below.
    if (Is<engine::Graphic>(c)) {
        if (Is<engine::Image>(c)) return DrawnKind::Image;
        if (Is<engine::Text>(c)) return DrawnKind::Text;
        return DrawnKind::Graphic;
    }
    if (Is<engine::RectTransform>(c)) return DrawnKind::Rect;
    if (Is<engine::Canvas>(c)) return DrawnKind::Canvas;
    if (Is<engine::CanvasGroup>(c)) return DrawnKind::Group;
    if (Is<engine::ScrollRect>(c)) return DrawnKind::Scroll;
    if (Is<engine::Camera>(c)) return DrawnKind::Camera;
    return DrawnKind::Other;
}

DrawnKind ComponentKinds::Of(const engine::Component* c) {
    const engine::ComponentType* type = c->componentType();
    // Components of different classes can share this base record, so storing a kind under it would
    // give them all the first one's answer.
    if (type == &engine::kComponentType<engine::Component>) return KindOfComponent(c);
    for (std::size_t i = 0; i < types_.size(); ++i)
        if (types_[i] == type) return kinds_[i];
    // Both arrays grow together and nothing is removed, which keeps index i the same class in
    // each.
    types_.push_back(type);
    kinds_.push_back(KindOfComponent(c));
    return kinds_.back();
}

DrawnKind ComponentKinds::AtPlace(std::size_t place, const engine::Component* c) {
    const engine::ComponentType* type = c->componentType();
    // The type is compared as well as the place, so a walk whose order changed costs a lookup
    // rather than returning the wrong kind.
    if (place < byPlace_.size() && byPlace_[place].first == type) return byPlace_[place].second;
    const DrawnKind kind = Of(c);
    // One made outside AddComponent has no record of its own class: never taken as known.
    const engine::ComponentType* known =
        type == &engine::kComponentType<engine::Component> ? nullptr : type;
    // Growing may leave gaps: from size 2, place 4 makes slots 2 and 3 with a null type, which
    // match no class's record until filled.
    if (place >= byPlace_.size()) byPlace_.resize(place + 1);
    byPlace_[place] = {known, kind};
    return kind;
}

}  // namespace app::desktop
