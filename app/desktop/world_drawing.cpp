// The frame and its world half: camera mapping, the world pass and each world component.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/desktop/character_pose.h"
#include "app/desktop/frame_renderer.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/world_placement.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace app::desktop {

namespace {

bool Drawable(const engine::GameObject* g) {
    return g->activeInHierarchy() && !g->destroyRequested();
}

// A sprite's picture rect around its pivot, in its own units (y up), for a drawn size.
struct LocalRect {
    float x0, y0, x1, y1;
};
LocalRect AroundPivot(const SpriteInfo& info, engine::Vec2 size) {
    return {-info.pivot.x * size.x, -(1 - info.pivot.y) * size.y, (1 - info.pivot.x) * size.x,
            info.pivot.y * size.y};
}

// An unturned quad `width` pixels wide centred on `c`, as tall as the sprite's aspect makes it.
Quad Upright(engine::Vec2 c, float width, const SpriteInfo& info) {
    float h = width * info.viewBox.y / info.viewBox.x;
    return {{c.x - width / 2, c.y + h / 2},
            {c.x - width / 2, c.y - h / 2},
            {c.x + width / 2, c.y - h / 2},
            {c.x + width / 2, c.y + h / 2}};
}

engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    float a = degrees * engine::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const ArtManifest& manifest,
                             SpriteCache& sprites, TextCache& texts, Uint32 targetFormat)
    : draw_(renderer),
      manifest_(manifest),
      sprites_(sprites),
      texts_(texts),
      layer_(renderer, targetFormat),
      slices_(renderer),
      turns_(renderer) {}

const std::vector<SDL_Rect>& FrameRenderer::Draw(const Letterbox& box, bool whole) {
    box_ = box;
    ++frame_;
    // Sprites seen for the first time are rasterised side by side, then the frame is drawn
    // again with them (a static layer composed without them is composed again).
    for (int pass = 0; pass < 2; ++pass) {
        sprites_.DeferMissing(pass == 0);
        Record();
        if (!sprites_.missing()) break;
        if (!waitForNew_ && frame_ > 1) {
            // Drawn without them now and with them once made; a layer composed this frame
            // without some of its own is composed again next frame (under a new count, so that
            // frame shows it). A layer that went without none of them stays as it is.
            if (composeMissed_) layer_.Invalidate();
            break;
        }
        sprites_.Settle();
        layer_.Discard();
    }
    incomplete_ = sprites_.missing();
    sprites_.DeferMissing(false);
    texts_.EndFrame();
    sprites_.EndFrame();
    slices_.EndFrame();
    turns_.EndFrame();
    settle_.Forget(frame_);
    std::erase_if(motion_, [this](const auto& m) { return m.second.frame != frame_; });
    return draw_.Finish(whole);
}

void FrameRenderer::Record() {
    draw_.ResetCounters();
    camera_ = engine::Camera::main();
    const bool world = engine::World::Exists();
    CollectWorld();
    engine::Vec2 tl = box_.ToDrawable({0, float(kInterfaceHeight)});
    engine::Vec2 br = box_.ToDrawable({float(kInterfaceWidth), 0});
    clip_ = {int(std::floor(tl.x)), int(std::floor(tl.y)), int(std::ceil(br.x - tl.x)),
             int(std::ceil(br.y - tl.y))};
    key_.box = box_;
    key_.sky = camera_ ? camera_->backgroundColor : engine::Color::FromHex("#BFE8FF");
    key_.sky.a = 1;
    std::size_t settled = SettledPrefix(key_);
    // The layer shows them without drawing them: their rasters are in use all the same, for
    // the next time it is composed.
    // (Once for a run of the same picture: touching it again changes nothing.)
    const std::string* touched = nullptr;
    for (std::size_t i = 0; i < settled; ++i) {
        const std::string& sprite =
            static_cast<const engine::SpriteRenderer*>(items_[i].component)->sprite;
        if (touched && *touched == sprite) continue;
        sprites_.Touch(sprite);
        touched = &sprite;
    }
    draw_.Begin(box_.drawableWidth, box_.drawableHeight);
    composeMissed_ = false;
    switch (layer_.Prepare(key_)) {
        case StaticLayer::State::Unavailable:
            DrawBackdrop();
            DrawItems(0, settled);
            break;
        case StaticLayer::State::Compose:
        case StaticLayer::State::Extend:
            // Drawn into the layer now; the frame only copies it.
            draw_.list().SetImmediate(true);
            if (layer_.extendFrom() == 0) {
                DrawBackdrop();
                DrawItems(0, settled);
            } else {
                draw_.SetClip(&clip_);
                DrawItems(layer_.extendFrom(), settled);
            }
            draw_.list().SetImmediate(false);
            layer_.EndCompose();
            // Nothing was drawn before the layer, so whatever is missing by now is its own.
            composeMissed_ = sprites_.missing();
            draw_.SetClip(nullptr);
            draw_.Layer(layer_.texture(), layer_.composeCount());
            break;
        case StaticLayer::State::Current:
            draw_.SetClip(nullptr);
            draw_.Layer(layer_.texture(), layer_.composeCount());
            break;
    }
    // Nothing drawn in the world or the interface spills into the bars.
    draw_.SetClip(&clip_);
    DrawItems(settled, items_.size());
    if (world) DrawCanvases();
    draw_.SetClip(nullptr);
    lastDrawCalls_ = draw_.drawCalls();
    lastStaticItems_ = int(settled);
}

void FrameRenderer::DrawBackdrop() {
    draw_.SetClip(nullptr);
    draw_.Clear(kBarColor);
    engine::Vec2 tl = box_.ToDrawable({0, float(kInterfaceHeight)});
    engine::Vec2 br = box_.ToDrawable({float(kInterfaceWidth), 0});
    draw_.Fill({{tl.x, br.y}, tl, {br.x, tl.y}, br}, key_.sky);
    draw_.SetClip(&clip_);
}

const SpriteInfo* FrameRenderer::Lookup(const std::string& sprite) {
    if (sprite.empty()) return nullptr;
    if (auto known = infos_.find(sprite); known != infos_.end()) return known->second;
    const SpriteInfo* info = manifest_.Find(sprite);
    if (!info && reported_.insert("sprite:" + sprite).second)
        engine::Log("ART: no sprite named '" + sprite + "' in the manifest; not drawn");
    // The art's names and the few a game makes up; a flood of others starts afresh.
    if (infos_.size() >= 4096) infos_.clear();
    infos_.emplace(sprite, info);
    return info;
}

const SpriteInfo* FrameRenderer::SpriteInfoAt(std::size_t place, const std::string& sprite) {
    if (place >= placedInfos_.size()) placedInfos_.resize(place + 1);
    auto& [name, info] = placedInfos_[place];
    if (name != sprite) {
        name.assign(sprite);
        info = Lookup(sprite);
    }
    return info;
}

float FrameRenderer::PixelsPerUnit() const {
    float ortho = camera_ && camera_->orthographicSize > 0 ? camera_->orthographicSize : 5.0f;
    return box_.scale * float(kInterfaceHeight) / (2 * ortho);
}

engine::Vec2 FrameRenderer::WorldToDrawable(engine::Vec3 world) const {
    if (camera_) return box_.ToDrawable(camera_->WorldToScreenPoint(world));
    // No camera yet: the default one, at the origin.
    return box_.ToDrawable({kInterfaceWidth / 2.0f + world.x * kReferencePixelsPerUnit,
                            kInterfaceHeight / 2.0f + world.y * kReferencePixelsPerUnit});
}

void FrameRenderer::DrawSpritePart(const std::string& name, const SpriteInfo& info,
                                   const Quad& quad, float u0, float v0, float u1, float v1,
                                   engine::Color color, float pixelsPerUnit) {
    if (u1 - u0 <= 1e-4f || v1 - v0 <= 1e-4f || color.a <= 0.002f) return;
    const bool whole = u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1;
    const bool given = pixelsPerUnit > 0;
    if (!given) {
        float across = (quad.br - quad.bl).Magnitude() / (info.viewBox.x * (u1 - u0));
        float down = (quad.tl - quad.bl).Magnitude() / (info.viewBox.y * (v1 - v0));
        pixelsPerUnit = std::max(across, down);
    }
    // A whole picture is rasterised at the very size it is drawn, in its tint, once those hold.
    const bool sized = whole && !given;
    const SDL_Point size = sized ? DrawContext::DrawnSize(quad) : SDL_Point{};
    SpriteTexture t = sized ? sprites_.GetSized(name, pixelsPerUnit, size, ToSdl(color))
                            : sprites_.Get(name, pixelsPerUnit);
    if (!t.texture) return;
    SDL_Rect src{int(std::lround(u0 * float(t.width))), int(std::lround(v0 * float(t.height))), 0,
                 0};
    src.w = std::max(1, int(std::lround(u1 * float(t.width))) - src.x);
    src.h = std::max(1, int(std::lround(v1 * float(t.height))) - src.y);
    const engine::Color tint = t.tinted ? engine::Color::White() : color;
    SDL_FRect dst;
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // A whole picture turned: turned once at this angle, then copied.
    if (sized && t.width == size.x && t.height == size.y &&
        DrawContext::Turned(quad, &dst, &angle, &flip)) {
        TurnedCopies::Turned turned =
            turns_.Get(name, ToSdl(color), t.texture, size, dst, angle, flip);
        if (turned.texture) {
            draw_.Copy(turned.texture, turned.dst, tint);
            return;
        }
    }
    draw_.Texture(t.texture, &src, quad, tint, sized, t.opaque);
}

void FrameRenderer::CollectFrom(const engine::GameObject* g) {
    if (!Drawable(g)) return;
    const std::size_t first = items_.size();
    float z = 0;
    bool placed = false;  // z found (the world position is worked out only when needed)
    auto add = [&](WorldItem::Kind kind, const engine::Component* comp, int sortingOrder) {
        if (!placed) z = g->transform.position().z;
        placed = true;
        items_.push_back({kind, comp, sortingOrder, z, comp->creationOrder(), {}});
    };
    for (const auto& c : g->components()) {
        const engine::Component* comp = c.get();
        using K = WorldItem::Kind;
        switch (kinds_.Of(comp)) {
            case DrawnKind::Sprite: {
                auto* s = static_cast<const engine::SpriteRenderer*>(comp);
                if (s->enabled) add(K::Sprite, comp, s->sortingOrder);
                break;
            }
            case DrawnKind::Line: {
                auto* l = static_cast<const engine::LineRenderer*>(comp);
                if (l->enabled && l->positionCount() > 0) add(K::Line, comp, l->sortingOrder);
                break;
            }
            case DrawnKind::Skeleton: {
                auto* k = static_cast<const engine::SkeletonAnimation*>(comp);
                if (k->isActiveAndEnabled()) add(K::Skeleton, comp, k->sortingOrder);
                break;
            }
            case DrawnKind::Particles: {
                auto* p = static_cast<const engine::ParticleSystem*>(comp);
                if (p->isActiveAndEnabled() && p->particleCount() > 0)
                    add(K::Particles, comp, p->sortingOrder);
                break;
            }
            case DrawnKind::Canvas:
                // Canvases and what is under them are the interface's, drawn in the canvas pass
                // (a canvas found by its type record, as GetComponent finds it).
                if (!comp->Is<engine::Canvas>()) break;
                items_.resize(first);
                canvasTops_.push_back(g);
                return;
            default:
                break;
        }
    }
    for (const engine::GameObject* child : g->children()) CollectFrom(child);
}

void FrameRenderer::CollectWorld() {
    items_.clear();
    canvasTops_.clear();
    if (!engine::World::Exists()) return;
    for (const engine::GameObject* root : engine::World::Get().roots()) CollectFrom(root);
    std::stable_sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Nearer the camera (lower z) draws later, as the trigger picker sees it on top.
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
}

std::size_t FrameRenderer::SettledPrefix(LayerKey& key) {
    key.sprites.clear();
    std::size_t settled = 0;
    bool open = true;  // every item so far is a settled sprite
    std::size_t place = 0;
    for (WorldItem& item : items_) {
        if (item.kind != WorldItem::Kind::Sprite) {
            open = false;
            continue;
        }
        const auto& sprite = *static_cast<const engine::SpriteRenderer*>(item.component);
        item.look = LookOf(sprite, SpriteInfoAt(place++, sprite.sprite));
        // Every sprite is noted, so one above a moving thing has settled when that thing stops.
        bool still = settle_.Note(item.order, item.look, frame_);
        if (open && still) {
            key.sprites.emplace_back(item.order, item.look);
            ++settled;
        } else {
            open = false;
        }
    }
    placedInfos_.resize(std::min(placedInfos_.size(), place));
    return settled;
}

void FrameRenderer::DrawItems(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const WorldItem& item = items_[i];
        using K = WorldItem::Kind;
        switch (item.kind) {
            case K::Sprite:
                DrawSprite(*static_cast<const engine::SpriteRenderer*>(item.component), item.look);
                break;
            case K::Line:
                DrawLine(*static_cast<const engine::LineRenderer*>(item.component));
                break;
            case K::Skeleton:
                DrawSkeleton(*static_cast<const engine::SkeletonAnimation*>(item.component));
                break;
            case K::Particles:
                DrawParticles(*static_cast<const engine::ParticleSystem*>(item.component), false);
                break;
        }
    }
}

SpriteLook FrameRenderer::LookOf(const engine::SpriteRenderer& sr, const SpriteInfo* info) {
    SpriteLook look;
    look.info = info;
    if (!look.info) return look;
    look.size = sr.size.x > 0 && sr.size.y > 0 ? sr.size : look.info->WorldSize();
    look.color = sr.color;
    LocalRect rect = AroundPivot(*look.info, look.size);
    const engine::WorldPlacement place(sr.gameObject()->transform);
    auto toScreen = [&](float x, float y) {
        return WorldToDrawable(place.Map({sr.flipX ? -x : x, sr.flipY ? -y : y, 0}));
    };
    look.quad = {toScreen(rect.x0, rect.y0), toScreen(rect.x0, rect.y1), toScreen(rect.x1, rect.y1),
                 toScreen(rect.x1, rect.y0)};
    return look;
}

void FrameRenderer::DrawSprite(const engine::SpriteRenderer& sr, const SpriteLook& look) {
    if (!look.info) return;
    const SpriteInfo& info = *look.info;
    engine::Vec2 native = info.WorldSize();
    // A tiling sprite repeats at its native size instead of stretching: tiles from the top left,
    // as fractions of the whole quad (v up).
    int across = info.tileX ? std::max(1, int(std::ceil(look.size.x / native.x - 1e-3f))) : 1;
    int down = info.tileY ? std::max(1, int(std::ceil(look.size.y / native.y - 1e-3f))) : 1;
    float tileU = info.tileX ? native.x / look.size.x : 1;
    float tileV = info.tileY ? native.y / look.size.y : 1;
    for (int j = 0; j < down; ++j) {
        for (int i = 0; i < across; ++i) {
            float u0 = float(i) * tileU, u1 = std::min(u0 + tileU, 1.0f);
            float v1 = 1 - float(j) * tileV, v0 = std::max(v1 - tileV, 0.0f);
            DrawSpritePart(sr.sprite, info, look.quad.Sub(u0, v0, u1, v1), 0, 0, (u1 - u0) / tileU,
                           (v1 - v0) / tileV, look.color);
        }
    }
}

void FrameRenderer::DrawLine(const engine::LineRenderer& line) {
    int n = line.positionCount();
    float ppu = PixelsPerUnit();
    std::vector<engine::Vec2> points;
    std::vector<float> widths;
    std::vector<engine::Color> colors;
    std::optional<engine::WorldPlacement> place;
    if (!line.useWorldSpace) place.emplace(line.transform());
    for (int i = 0; i < n; ++i) {
        float t = n > 1 ? float(i) / float(n - 1) : 0;
        const engine::Vec3 p = line.GetPosition(i);
        points.push_back(WorldToDrawable(place ? place->Map(p) : p));
        widths.push_back(line.WidthAt(t) * ppu);
        colors.push_back(line.ColorAt(t));
    }
    if (line.texture.empty()) {
        draw_.Polyline(points, widths, colors);
        return;
    }
    // A brush's sticker: the path in its colour, with the sticker stamped along it (a sprite of
    // that name), or a light ribbon of dots when the sticker has no picture of its own.
    const SpriteInfo* sticker = manifest_.Find(line.texture);
    draw_.Polyline(points, widths, colors);
    std::vector<float> inner;
    std::vector<engine::Color> light;
    for (std::size_t i = 0; i < points.size(); ++i) {
        inner.push_back(widths[i] * 0.45f);
        light.push_back({1, 1, 1, 0.35f * colors[i].a});
    }
    if (!sticker) draw_.Polyline(points, inner, light);
    float carried = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        engine::Vec2 a = points[i], b = points[i + 1];
        float length = (b - a).Magnitude();
        float spacing = std::max(widths[i] * 1.3f, 4.0f);
        for (float d = spacing - carried; d <= length; d += spacing) {
            engine::Vec2 c = a + (b - a) * (d / length);
            float w = widths[i];
            if (sticker) {
                DrawSpritePart(line.texture, *sticker, Upright(c, w, *sticker), 0, 0, 1, 1,
                               engine::Color::White());
            } else {
                draw_.Disc(c, w * 0.22f, {1, 1, 1, 0.9f * colors[i].a});
            }
        }
        carried = length > 0 ? std::fmod(carried + length, spacing) : carried;
    }
}

bool FrameRenderer::MovingUp(const engine::GameObject* obj) {
    engine::Vec3 now = obj->transform.position();
    auto [it, fresh] = motion_.try_emplace(obj->creationOrder(), Motion{now, {}, frame_});
    Motion& m = it->second;
    if (!fresh && m.frame != frame_) {
        engine::Vec2 step{now.x - m.last.x, now.y - m.last.y};
        m.velocity = m.velocity * 0.7f + step * 0.3f;
    }
    m.last = now;
    m.frame = frame_;
    return m.velocity.y > 0 && std::abs(m.velocity.y) > std::abs(m.velocity.x);
}

const std::string& FrameRenderer::PartSprite(const RigPart& part, const RigSkin* skin, bool back) {
    if (part.slot == "head") {
        if (back) return skin && !skin->backHead.empty() ? skin->backHead : part.back;
        if (skin && !skin->head.empty()) return skin->head;
    } else if (part.slot == "body" && skin && !skin->body.empty()) {
        return skin->body;
    }
    return part.sprite;
}

float FrameRenderer::Reach(const std::string& sprite, engine::Vec2 pixels) const {
    const SpriteInfo* info = manifest_.Find(sprite);
    if (!info) return 0;
    LocalRect r = AroundPivot(*info, info->WorldSize());
    float reach = 0;
    for (engine::Vec2 corner : {engine::Vec2{r.x0, r.y0}, engine::Vec2{r.x0, r.y1},
                                engine::Vec2{r.x1, r.y0}, engine::Vec2{r.x1, r.y1}})
        reach = std::max(reach, engine::Vec2{corner.x * pixels.x, corner.y * pixels.y}.Magnitude());
    return reach;
}

const FrameRenderer::IdleRig& FrameRenderer::IdleRigOf(const Rig& rig, const RigSkin* skin,
                                                       const std::string& skinName,
                                                       engine::Vec2 pixels) {
    for (const IdleRig& r : idleRigs_)
        if (r.rig == rig.name && r.skin == skinName && r.pixels == pixels) return r;
    // A handful of characters at a size or two; a resized window starts afresh.
    if (idleRigs_.size() >= 16) idleRigs_.clear();
    IdleRig made{rig.name, skinName, pixels, {}};
    for (const RigPart& part : rig.parts)
        made.reach.push_back(Reach(PartSprite(part, skin, false), pixels));
    idleRigs_.push_back(std::move(made));
    return idleRigs_.back();
}

PoseKind FrameRenderer::KindOf(const std::string& animation) {
    for (const auto& [name, kind] : kindsByName_)
        if (name == animation) return kind;
    if (kindsByName_.size() >= 64) kindsByName_.clear();
    kindsByName_.emplace_back(animation, PoseKindOf(animation));
    return kindsByName_.back().second;
}

void FrameRenderer::SnapIdle(PartPose& pose, float reach, engine::Vec2 pixels) {
    pose.rotation = SnapAngle(pose.rotation, reach);
    pose.shift = {SnapToPixels(pose.shift.x, pixels.x), SnapToPixels(pose.shift.y, pixels.y)};
}

void FrameRenderer::DrawSkeleton(const engine::SkeletonAnimation& sk) {
    // A nameless skeleton only keeps the animation state of something drawn by its sprites.
    if (sk.skeletonName.empty()) return;
    RigLookup& found = RigEntry(sk.skeletonName, sk.skinName());
    const Rig* rig = found.rig;
    if (!rig) {
        if (reported_.insert("rig:" + sk.skeletonName).second)
            engine::Log("ART: no character rig for skeleton '" + sk.skeletonName + "'; not drawn");
        return;
    }
    // The highest track playing sets the pose: track 0 walks, a later one may throw over it.
    const engine::TrackEntry* entry = nullptr;
    for (int i = sk.trackCount() - 1; i >= 0 && !entry; --i) entry = sk.GetCurrent(i);
    PoseKind kind = entry ? KindOf(entry->animation) : PoseKind::Idle;
    CharacterPose pose = PoseAt(kind, entry ? entry->trackTime : 0);
    const engine::GameObject* obj = sk.gameObject();
    bool walking = kind == PoseKind::Walk || kind == PoseKind::WalkBack;
    bool back = MovingUp(obj) && walking;
    engine::Color color = Multiply(sk.color, pose.tint);
    // Drawable pixels to a unit of the character's own space.
    const engine::Vec3 scale = obj->transform.lossyScale();
    const engine::Vec2 pixels{PixelsPerUnit() * std::abs(scale.x),
                              PixelsPerUnit() * std::abs(scale.y)};
    const std::vector<float>* idle = kind == PoseKind::Idle ? &IdleReach(found, pixels) : nullptr;
    const engine::WorldPlacement place(obj->transform);
    for (std::size_t i = 0; i < rig->parts.size(); ++i) {
        const RigPart& part = rig->parts[i];
        const RigLookup::Part& drawn = found.parts[i];
        const std::string& sprite = back ? *drawn.back : *drawn.front;
        PartPose pp = drawn.pose >= 0 ? pose.parts[std::size_t(drawn.pose)] : PartPose{};
        if (idle) SnapIdle(pp, (*idle)[i], pixels);
        engine::Vec2 joint = part.offset + pose.root + pp.shift;
        auto draw = [&](const std::string& name, const SpriteInfo& info) {
            LocalRect rect = AroundPivot(info, info.WorldSize());
            auto corner = [&](float x, float y) {
                engine::Vec2 p = joint + Rotate({x, y}, pp.rotation);
                return WorldToDrawable(place.Map({p.x, p.y, 0}));
            };
            Quad q{corner(rect.x0, rect.y0), corner(rect.x0, rect.y1), corner(rect.x1, rect.y1),
                   corner(rect.x1, rect.y0)};
            DrawSpritePart(name, info, q, 0, 0, 1, 1, color);
        };
        // A sprite the art lacks is logged (once) as drawing it would.
        const SpriteInfo* info = back ? drawn.backInfo : drawn.frontInfo;
        if (!info) info = Lookup(sprite);
        if (info) draw(sprite, *info);
        if (!drawn.head || back || pose.face.empty()) continue;
        std::string face = rig->name + "_" + pose.face;
        if (!manifest_.Find(face)) face = pose.face;
        if (const SpriteInfo* faceInfo = Lookup(face)) draw(face, *faceInfo);
    }
}

void FrameRenderer::DrawParticles(const engine::ParticleSystem& ps, bool inCanvas) {
    const SpriteInfo* info = ps.sprite.empty() ? nullptr : Lookup(ps.sprite);
    // In a canvas a particle's place is in screen pixels and its size in interface pixels; in
    // the world both are world units.
    float pixels = inCanvas ? box_.scale : PixelsPerUnit();
    for (const auto& p : ps.particles()) {
        engine::Vec2 c = inCanvas ? box_.ToDrawable(p.position) : WorldToDrawable(p.position);
        float life = p.lifetime > 0 ? 1 - p.age / p.lifetime : 0;
        engine::Color color = ps.color;
        color.a *= std::clamp(life / 0.3f, 0.0f, 1.0f);
        float w = p.size * pixels;
        if (info) {
            DrawSpritePart(ps.sprite, *info, Upright(c, w, *info), 0, 0, 1, 1, color);
        } else {
            draw_.Disc(c, w / 2, color);
        }
    }
}

}  // namespace app::desktop
