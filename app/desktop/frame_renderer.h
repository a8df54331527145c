#pragma once
// Draws what the engine holds, once a frame, inside the runtime's render phase: the world seen
// by the main camera (sprites, lines, characters and particles by sorting order, then far to
// near by z, then creation order), then every canvas by its sorting order, each in tree order.
// The renderer only reads the components; it never changes game state. The sky and the settled
// sprites at the bottom of the world come from the static layer. The frame goes through a
// display list, so only what changed since the last frame is drawn again; a frame whose digest
// of the scene (Fingerprint) is that of the frame on screen is not even recorded.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/art_manifest.h"
#include "app/desktop/character_pose.h"
#include "app/desktop/component_kind.h"
#include "app/desktop/draw_context.h"
#include "app/desktop/letterbox.h"
#include "app/desktop/slice_cache.h"
#include "app/desktop/sprite_cache.h"
#include "app/desktop/static_layer.h"
#include "app/desktop/text_cache.h"
#include "app/desktop/turned_copy.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class Image;
class LineRenderer;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
class Text;
struct CanvasGraphic;
struct ComponentType;
}  // namespace engine

namespace app::desktop {

// Colour of the bars around the letterboxed picture.
inline constexpr engine::Color kBarColor{0.106f, 0.094f, 0.149f, 1};

class FrameRenderer {
  public:
    // `targetFormat` is the pixel format of what the renderer draws into (the window's), which
    // the static layer takes so that showing it is a plain copy.
    FrameRenderer(SDL_Renderer* renderer, const ArtManifest& manifest, SpriteCache& sprites,
                  TextCache& texts, Uint32 targetFormat = SDL_PIXELFORMAT_ARGB8888);

    // Draws the frame where it differs from the last one drawn (all of it with `whole`) and
    // returns the areas drawn, in drawable pixels; empty when the picture did not change. Does
    // not present.
    const std::vector<SDL_Rect>& Draw(const Letterbox& box, bool whole = false);

    // A digest of everything a frame is drawn from: the drawn state of every active object (its
    // transform, flags and render components, the canvases' layout, texts and images, the
    // cameras), the letterbox and the main camera. Characters standing idle change it only when
    // their sway moves a pixel. The same digest as the last drawn frame's, with nothing settling,
    // is the same picture: that frame need not be drawn.
    std::uint64_t Fingerprint(const Letterbox& box);
    // Whether the last frame drawn showed something still on its way to its final look: a sprite
    // without its raster yet, a raster, label or nine-slice about to be made at its exact size.
    // The next frame is drawn even when the scene stands still.
    bool Settling() const;

    int lastDrawCalls() const { return lastDrawCalls_; }
    // How often the static layer was composed, and how many world items it held last frame.
    int staticComposeCount() const { return layer_.composeCount(); }
    int lastStaticItems() const { return lastStaticItems_; }
    // Whether a frame waits for the rasters of sprites seen for the first time (tests and
    // offscreen: every run the same), or draws without them until they are made (a window: a
    // popup's pictures a frame late rather than a frame held up). Not waiting, the panels of a
    // popup are also put together one a frame.
    void SetWaitForNewSprites(bool wait) {
        waitForNew_ = wait;
        slices_.SetComposesPerFrame(wait ? 0 : 1);
    }
    // The surface the software renderer draws on (the window's or the offscreen one), whose
    // pixels translucent fills are blended into directly; null where there is none.
    void SetDirectTarget(SDL_Surface* surface) { draw_.list().SetDirectTarget(surface); }
    // The renderer lost its render targets: the static layer is composed again.
    void ForgetStaticLayer() { layer_.Invalidate(); }

  private:
    struct WorldItem {
        enum class Kind { Sprite, Line, Skeleton, Particles } kind;
        const engine::Component* component;
        int sortingOrder;
        float z;
        std::uint64_t order;
        SpriteLook look;  // sprites only
    };

    // world_drawing.cpp
    void Record();  // the frame's commands, into the display list
    void CollectWorld();
    void CollectFrom(const engine::GameObject* obj);
    // Notes how every sprite looks; the number of settled sprites at the start of the draw
    // order, whose looks go into `key`.
    std::size_t SettledPrefix(LayerKey& key);
    void DrawBackdrop();
    void DrawItems(std::size_t begin, std::size_t end);
    // How a sprite looks, drawn with `info`, its art's entry.
    SpriteLook LookOf(const engine::SpriteRenderer& sprite, const SpriteInfo* info);
    // The art's entry of the `place`th sprite of the world's draw order.
    const SpriteInfo* SpriteInfoAt(std::size_t place, const std::string& sprite);
    void DrawSprite(const engine::SpriteRenderer& sprite, const SpriteLook& look);
    void DrawLine(const engine::LineRenderer& line);
    void DrawSkeleton(const engine::SkeletonAnimation& skeleton);
    // The sprite a rig's part is drawn with in `skin`, seen from behind with `back`.
    static const std::string& PartSprite(const RigPart& part, const RigSkin* skin, bool back);
    // How far the farthest corner of a rig's part lies from its joint, in drawable pixels
    // (`pixels`: drawable pixels to a unit across and up in the character's space); 0 for a
    // sprite the art lacks.
    float Reach(const std::string& sprite, engine::Vec2 pixels) const;
    // The reach of each part of a rig in a skin at a size (an idle character is seen standing
    // from the front), worked out once.
    struct IdleRig {
        std::string rig, skin;
        engine::Vec2 pixels;
        std::vector<float> reach;  // by part, as the rig lists them
    };
    const IdleRig& IdleRigOf(const Rig& rig, const RigSkin* skin, const std::string& skinName,
                             engine::Vec2 pixels);
    // PoseKindOf, found once per animation name.
    PoseKind KindOf(const std::string& animation);
    // The art's rig of a skeleton name and its skin (null when the art has none), with what is
    // drawn of each of its parts, found once per pair: the digest and the drawing ask every
    // frame.
    struct RigLookup {
        std::string skeleton, skinName;
        const Rig* rig;
        const RigSkin* skin;
        struct Part {
            int pose = -1;  // the PoseSlot that moves it; -1: it stays at rest
            bool head = false;
            // The sprite drawn from the front and from behind (PartSprite), and the art's entry
            // for it (null: none).
            const std::string* front = nullptr;
            const std::string* back = nullptr;
            const SpriteInfo* frontInfo = nullptr;
            const SpriteInfo* backInfo = nullptr;
        };
        std::vector<Part> parts;  // as the rig lists them
        // The idle reach of its parts at the size last asked (IdleRigOf's).
        engine::Vec2 idlePixels{-1, -1};
        std::vector<float> idleReach;
    };
    // IdleRigOf's reach for the rig found, kept with it for the size last asked.
    const std::vector<float>& IdleReach(RigLookup& rig, engine::Vec2 pixels);
    // Valid until the next call.
    RigLookup& RigEntry(const std::string& skeleton, const std::string& skinName);
    const Rig* RigOf(const std::string& skeleton, const std::string& skinName,
                     const RigSkin** skin);
    // The idle sway of one part on whole pixels.
    static void SnapIdle(PartPose& pose, float reach, engine::Vec2 pixels);
    void DrawParticles(const engine::ParticleSystem& particles, bool inCanvas);
    engine::Vec2 WorldToDrawable(engine::Vec3 world) const;
    float PixelsPerUnit() const;
    bool MovingUp(const engine::GameObject* obj);

    // scene_fingerprint.cpp (the digest is the file's own type)
    void DigestObject(void* digest, const engine::GameObject* obj);
    void DigestSkeleton(void* digest, const engine::SkeletonAnimation& skeleton);

    // canvas_drawing.cpp
    void DrawCanvases();
    void DrawImage(const engine::Image& image, float alpha);
    void DrawText(const engine::Text& text, float alpha);

    // Part [u0, u1] × [v0, v1] of a sprite's picture (fractions from its top-left) on `quad`,
    // rasterised at the size the quad shows it (or at `pixelsPerUnit` per SVG unit, when given).
    void DrawSpritePart(const std::string& name, const SpriteInfo& info, const Quad& quad, float u0,
                        float v0, float u1, float v1, engine::Color color, float pixelsPerUnit = 0);
    const SpriteInfo* Lookup(const std::string& sprite);

    DrawContext draw_;
    const ArtManifest& manifest_;
    SpriteCache& sprites_;
    TextCache& texts_;
    Letterbox box_;
    const engine::Camera* camera_ = nullptr;
    StaticLayer layer_;
    SliceCache slices_;
    TurnedCopies turns_;
    SettleTracker settle_;
    LayerKey key_;                  // kept to reuse its storage
    std::vector<WorldItem> items_;  // this frame's world, in draw order
    // The objects at the top of each canvas the world pass met, in tree order: where the canvas
    // pass looks for particle effects.
    std::vector<const engine::GameObject*> canvasTops_;
    SDL_Rect clip_{};                 // the picture, inside the bars
    std::set<std::string> reported_;  // unknown names, logged once each
    // The art's entry of each sprite name asked for (null: none), and of the world's sprites
    // by their place in the last frame's draw order, which mostly stays as it was.
    std::unordered_map<std::string, const SpriteInfo*> infos_;
    std::vector<std::pair<std::string, const SpriteInfo*>> placedInfos_;
    struct Motion {
        engine::Vec3 last;
        engine::Vec2 velocity;
        int frame = 0;
    };
    std::map<std::uint64_t, Motion> motion_;  // by object creation order
    int frame_ = 0;
    std::vector<IdleRig> idleRigs_;
    std::vector<std::pair<std::string, PoseKind>> kindsByName_;
    std::vector<RigLookup> rigLookups_;
    ComponentKinds kinds_;                  // what the walks read of each class of component
    std::size_t digestPlace_ = 0;           // components the digest's walk has met so far
    std::vector<const void*> digestLines_;  // the memory the last digest read
    bool waitForNew_ = true;
    bool incomplete_ = false;     // the last frame went without some sprite rasters
    bool composeMissed_ = false;  // the layer was composed this frame without some of them
    int lastDrawCalls_ = 0;
    int lastStaticItems_ = 0;
};

}  // namespace app::desktop
