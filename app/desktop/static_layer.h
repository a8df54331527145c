#pragma once
// The bottom of the world that stands still — the sky and the sprites under everything that
// moves — composed once into a picture of the drawable's size and copied whole each frame,
// instead of blending the background and the scenery again sixty times a second. It composes
// again when anything it shows changes.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/desktop/art_manifest.h"
#include "app/desktop/draw_context.h"
#include "app/desktop/letterbox.h"

namespace app::desktop {

// All a sprite's drawing depends on. The corners carry the camera, the letterbox, the
// transform and the flips.
struct SpriteLook {
    const SpriteInfo* info = nullptr;
    Quad quad;          // the whole sprite, drawable pixels
    engine::Vec2 size;  // world units (how a tiling sprite repeats)
    engine::Color color;
    bool operator==(const SpriteLook&) const = default;
};

// Everything the layer shows; it is composed again whenever this differs.
struct LayerKey {
    Letterbox box;
    engine::Color sky;
    std::vector<std::pair<std::uint64_t, SpriteLook>> sprites;  // by creation order, drawn order
    bool operator==(const LayerKey&) const = default;
};

// Which sprites have looked the same for a while. A sprite that changes every frame never
// joins the layer (it would be composed again every frame); one that changes now and then
// leaves it and comes back once it has settled.
class SettleTracker {
  public:
    static constexpr int kSettleFrames = 10;

    // Notes how sprite `id` looks in frame `frame`; true once it has looked so for
    // kSettleFrames frames in a row.
    bool Note(std::uint64_t id, const SpriteLook& look, int frame);
    // Forgets the sprites not noted in `frame`.
    void Forget(int frame);

  private:
    struct Seen {
        SpriteLook look;
        int since = 0;  // first frame it looked so
        int last = 0;   // last frame it was noted
    };
    std::unordered_map<std::uint64_t, Seen> seen_;
};

class StaticLayer {
  public:
    StaticLayer(SDL_Renderer* renderer, Uint32 format) : renderer_(renderer), format_(format) {}
    ~StaticLayer();
    StaticLayer(const StaticLayer&) = delete;
    StaticLayer& operator=(const StaticLayer&) = delete;

    enum class State {
        Unavailable,  // no render targets here: draw everything straight to the window
        Current,      // holds `key` already
        Compose,      // now the render target: draw all of `key` into it, then EndCompose
        Extend,       // now the render target holding `key`'s first extendFrom() sprites: draw
                      // the rest of them into it, then EndCompose
    };
    State Prepare(const LayerKey& key);
    void EndCompose();
    // The layer, to be copied over the whole drawable.
    SDL_Texture* texture() const { return texture_; }
    // Its pixels are gone (the renderer lost its targets): compose again next frame.
    void Invalidate() { key_.reset(); }
    // What the last Prepare composed is not to be kept (drawn without some of its pictures).
    void Discard() {
        if (!composedLast_) return;
        composedLast_ = false;
        --composes_;
        key_.reset();
    }
    int composeCount() const { return composes_; }
    std::size_t extendFrom() const { return extendFrom_; }

  private:
    SDL_Renderer* renderer_;
    Uint32 format_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool unsupported_ = false;                // no render targets at all
    int failedWidth_ = 0, failedHeight_ = 0;  // a size the renderer would not make
    std::optional<LayerKey> key_;
    int composes_ = 0;
    std::size_t extendFrom_ = 0;
    bool composedLast_ = false;
};

}  // namespace app::desktop
