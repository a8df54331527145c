// The frame's digest: everything the world and canvas passes read, gathered in one walk over the
// object tree without drawing or looking anything up, so that a frame in which nothing drawn
// changed costs a walk instead of a whole frame.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/desktop/frame_renderer.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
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

class Digest {
  public:
    // `lines` gathers the memory the walk reads, for the next walk to ask for ahead.
    explicit Digest(std::vector<const void*>* lines = nullptr) : lines_(lines) {}
    void Note(const void* p) {
        // Once for a line noted just before (an object's own fields lie side by side).
        const std::uintptr_t line = reinterpret_cast<std::uintptr_t>(p) >> 6;
        if (!lines_ || line == lastLine_) return;
        lastLine_ = line;
        lines_->push_back(p);
    }
    void Bytes(const void* data, std::size_t size) {
        // Longer than a string holds in place: elsewhere in memory.
        if (size > 15) Note(data);
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; size -= 8, p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        std::uint64_t tail = size;
        for (std::size_t i = 0; i < size; ++i) tail = tail << 8 | p[i];
        Mix(tail);
    }
    void Word(std::uint64_t v) { Mix(v); }
    void Float(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Mix(bits);
    }
    void Vec2(engine::Vec2 v) {
        Float(v.x);
        Float(v.y);
    }
    void Vec3(engine::Vec3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Color(engine::Color c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    void String(const std::string& s) { Bytes(s.data(), s.size()); }
    void Pointer(const void* p) { Mix(reinterpret_cast<std::uintptr_t>(p)); }
    std::uint64_t value() const { return h_; }

  private:
    void Mix(std::uint64_t v) {
        h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 31;
    }
    std::uint64_t h_ = 0x243F6A8885A308D3ull;
    std::vector<const void*>* lines_;
    std::uintptr_t lastLine_ = 0;
};

using Kind = DrawnKind;

void Graphic(Digest& d, const engine::Graphic& g) {
    d.Color(g.color);
    d.Word(g.enabled);
}

// The lines the walk reads of an object's lists of components and children, asked for ahead.
void PrefetchLists(const engine::GameObject* g) {
    __builtin_prefetch(g->components().data());
    __builtin_prefetch(g->children().data());
}

}  // namespace

FrameRenderer::RigLookup& FrameRenderer::RigEntry(const std::string& skeleton,
                                                  const std::string& skinName) {
    for (RigLookup& r : rigLookups_)
        if (r.skeleton == skeleton && r.skinName == skinName) return r;
    if (rigLookups_.size() >= 32) rigLookups_.clear();
    const Rig* rig = manifest_.FindRig(skeleton);
    RigLookup made{skeleton, skinName, rig, rig ? manifest_.FindSkin(*rig, skinName) : nullptr};
    if (rig) {
        for (const RigPart& part : rig->parts) {
            RigLookup::Part p;
            for (std::size_t i = 0; i < kPoseSlots.size(); ++i)
                if (p.pose < 0 && part.slot == kPoseSlots[i]) p.pose = int(i);
            p.head = part.slot == "head";
            p.front = &PartSprite(part, made.skin, false);
            p.back = &PartSprite(part, made.skin, true);
            p.frontInfo = manifest_.Find(*p.front);
            p.backInfo = manifest_.Find(*p.back);
            made.parts.push_back(p);
        }
    }
    rigLookups_.push_back(std::move(made));
    return rigLookups_.back();
}

const std::vector<float>& FrameRenderer::IdleReach(RigLookup& r, engine::Vec2 pixels) {
    if (!(r.idlePixels == pixels)) {
        r.idleReach = IdleRigOf(*r.rig, r.skin, r.skinName, pixels).reach;
        r.idlePixels = pixels;
    }
    return r.idleReach;
}

const Rig* FrameRenderer::RigOf(const std::string& skeleton, const std::string& skinName,
                                const RigSkin** skin) {
    const RigLookup& r = RigEntry(skeleton, skinName);
    *skin = r.skin;
    return r.rig;
}

void FrameRenderer::DigestSkeleton(void* digest, const engine::SkeletonAnimation& sk) {
    Digest& d = *static_cast<Digest*>(digest);
    d.Word(sk.isActiveAndEnabled());
    d.String(sk.skeletonName);
    d.String(sk.skinName());
    d.Color(sk.color);
    d.Word(std::uint64_t(std::uint32_t(sk.sortingOrder)) << 32 |
           std::uint32_t(sk.setupPoseCount()));
    const engine::TrackEntry* entry = nullptr;
    for (int i = sk.trackCount() - 1; i >= 0 && !entry; --i) entry = sk.GetCurrent(i);
    d.Word(entry != nullptr);
    if (!entry) return;
    d.String(entry->animation);
    const PoseKind kind = KindOf(entry->animation);
    RigLookup* found =
        sk.skeletonName.empty() ? nullptr : &RigEntry(sk.skeletonName, sk.skinName());
    const Rig* rig = found ? found->rig : nullptr;
    if (kind != PoseKind::Idle || !rig) {
        // Anything but the idle sway moves every frame it plays.
        d.Float(entry->trackTime);
        return;
    }
    // The idle sway as DrawSkeleton draws it: on whole pixels, changing only now and then.
    const CharacterPose pose = PoseAt(kind, entry->trackTime);
    const engine::Vec3 scale = sk.gameObject()->transform.lossyScale();
    const engine::Vec2 pixels{PixelsPerUnit() * std::abs(scale.x),
                              PixelsPerUnit() * std::abs(scale.y)};
    const std::vector<float>& reach = IdleReach(*found, pixels);
    d.Vec2(pose.root);
    d.Color(pose.tint);
    d.String(pose.face);
    for (std::size_t i = 0; i < rig->parts.size(); ++i) {
        const int slot = found->parts[i].pose;
        PartPose pp = slot >= 0 ? pose.parts[std::size_t(slot)] : PartPose{};
        SnapIdle(pp, reach[i], pixels);
        // A sway snapped to no turn or lift at all may come out as -0, drawn as 0 is.
        d.Float(pp.rotation + 0.0f);
        d.Vec2({pp.shift.x + 0.0f, pp.shift.y + 0.0f});
    }
}

void FrameRenderer::DigestObject(void* digest, const engine::GameObject* g) {
    Digest& d = *static_cast<Digest*>(digest);
    const bool drawn = g->activeInHierarchy() && !g->destroyRequested();
    d.Word(drawn);
    // Nothing below an inactive object is drawn, and nothing of it is read.
    if (!drawn) return;
    // The walk is a chase from pointer to pointer through memory that, between two frames,
    // other programs have mostly pushed out of the caches: what lies ahead is asked for early,
    // so that the misses overlap instead of following one another. The children's own lines
    // now, their lists once those lines are in (below), the components' lines from the list
    // the parent asked for.
    for (const engine::GameObject* child : g->children()) child->PrefetchFrameData();
    for (const auto& owned : g->components()) {
        __builtin_prefetch(owned.get());
        __builtin_prefetch(reinterpret_cast<const char*>(owned.get()) + 64);
        d.Note(owned.get());
        d.Note(reinterpret_cast<const char*>(owned.get()) + 64);
    }
    d.Note(&g->transform);
    d.Note(&g->components());
    d.Note(g->components().data());
    d.Note(g->children().data());
    const engine::Transform& t = g->transform;
    d.Vec3(t.localPosition);
    d.Vec3(t.localScale);
    d.Float(t.localRotationZ);
    d.Word(g->components().size() << 32 | g->children().size());
    for (const auto& owned : g->components()) {
        const engine::Component* c = owned.get();
        d.Pointer(c->componentType());
        switch (kinds_.AtPlace(digestPlace_++, c)) {
            case Kind::Sprite: {
                auto* s = static_cast<const engine::SpriteRenderer*>(c);
                d.String(s->sprite);
                d.Color(s->color);
                d.Vec2(s->size);
                d.Word(std::uint64_t(std::uint32_t(s->sortingOrder)) << 8 |
                       std::uint64_t(s->flipX) << 2 | std::uint64_t(s->flipY) << 1 |
                       std::uint64_t(s->enabled));
                break;
            }
            case Kind::Line: {
                auto* l = static_cast<const engine::LineRenderer*>(c);
                d.Bytes(l->points.data(), l->points.size() * sizeof(engine::Vec3));
                d.Float(l->startWidth);
                d.Float(l->endWidth);
                d.Color(l->startColor);
                d.Color(l->endColor);
                d.String(l->material);
                d.String(l->texture);
                d.Word(std::uint64_t(std::uint32_t(l->sortingOrder)) << 8 |
                       std::uint64_t(l->useWorldSpace) << 1 | std::uint64_t(l->enabled));
                break;
            }
            case Kind::Skeleton:
                DigestSkeleton(digest, *static_cast<const engine::SkeletonAnimation*>(c));
                break;
            case Kind::Particles: {
                auto* p = static_cast<const engine::ParticleSystem*>(c);
                d.Word(p->isActiveAndEnabled());
                d.Word(std::uint64_t(std::uint32_t(p->sortingOrder)) << 32 |
                       std::uint32_t(p->particleCount()));
                d.Color(p->color);
                d.String(p->sprite);
                for (const auto& particle : p->particles()) {
                    d.Vec3(particle.position);
                    d.Float(particle.age);
                    d.Float(particle.lifetime);
                    d.Float(particle.size);
                }
                break;
            }
            case Kind::Image: {
                auto* image = static_cast<const engine::Image*>(c);
                Graphic(d, *image);
                d.String(image->sprite);
                d.Float(image->fillAmount);
                d.Word(std::uint64_t(image->fillMethod) << 8 |
                       std::uint64_t(image->fillOrigin) << 4 |
                       std::uint64_t(image->fillClockwise) << 1 |
                       std::uint64_t(image->preserveAspect));
                break;
            }
            case Kind::Text: {
                auto* text = static_cast<const engine::Text*>(c);
                Graphic(d, *text);
                d.String(text->text);
                d.Word(std::uint64_t(text->fontSize) << 8 | std::uint64_t(text->alignment) << 1 |
                       std::uint64_t(text->bold));
                d.Color(text->outlineColor);
                d.Float(text->outlineWidth);
                break;
            }
            case Kind::Graphic:
                Graphic(d, *static_cast<const engine::Graphic*>(c));
                break;
            case Kind::Rect: {
                auto* rt = static_cast<const engine::RectTransform*>(c);
                d.Vec2(rt->anchorMin);
                d.Vec2(rt->anchorMax);
                d.Vec2(rt->pivot);
                d.Vec2(rt->sizeDelta);
                break;
            }
            case Kind::Canvas: {
                auto* canvas = static_cast<const engine::Canvas*>(c);
                d.Word(std::uint64_t(std::uint32_t(canvas->sortingOrder)) << 8 |
                       std::uint64_t(canvas->overrideSorting) << 1 |
                       std::uint64_t(canvas->enabled));
                break;
            }
            case Kind::Group:
                d.Float(static_cast<const engine::CanvasGroup*>(c)->alpha);
                break;
            case Kind::Scroll:
                d.Pointer(static_cast<const engine::ScrollRect*>(c)->viewport.Get());
                break;
            case Kind::Camera: {
                auto* camera = static_cast<const engine::Camera*>(c);
                d.Float(camera->orthographicSize);
                d.Color(camera->backgroundColor);
                break;
            }
            case Kind::Other:
                break;
        }
    }
    for (const engine::GameObject* child : g->children()) PrefetchLists(child);
    for (const engine::GameObject* child : g->children()) DigestObject(digest, child);
}

std::uint64_t FrameRenderer::Fingerprint(const Letterbox& box) {
    // What the last walk read, asked for all at once: most of it is where it was, and the
    // misses overlap instead of following one another down the tree. (Asking for memory that
    // has been freed since is harmless: a prefetch reads nothing the program sees.)
    for (const void* line : digestLines_) __builtin_prefetch(line);
    kinds_.Prefetch();
    digestPlace_ = 0;
    digestLines_.clear();
    Digest d(&digestLines_);
    box_ = box;
    camera_ = engine::Camera::main();
    d.Word(std::uint64_t(std::uint32_t(box.drawableWidth)) << 32 |
           std::uint32_t(box.drawableHeight));
    d.Float(box.scale);
    d.Float(box.offsetX);
    d.Float(box.offsetY);
    d.Pointer(camera_);
    if (camera_) {
        d.Vec3(camera_->gameObject() ? camera_->transform().position() : engine::Vec3{});
        d.Float(camera_->orthographicSize);
        d.Color(camera_->backgroundColor);
    }
    d.Word(engine::World::Exists());
    if (engine::World::Exists()) {
        // The canvases' layout is brought up to date first, as the canvas pass does.
        engine::Canvas::RefreshAll();
        const auto& roots = engine::World::Get().roots();
        d.Word(roots.size());
        for (const engine::GameObject* root : roots) root->PrefetchFrameData();
        for (const engine::GameObject* root : roots) PrefetchLists(root);
        for (const engine::GameObject* root : roots) DigestObject(&d, root);
    }
    kinds_.EndWalk(digestPlace_);
    return d.value();
}

bool FrameRenderer::Settling() const {
    return incomplete_ || sprites_.Busy() || texts_.Settling() || slices_.Settling();
}

}  // namespace app::desktop
